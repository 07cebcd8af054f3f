// SPDX-License-Identifier: Apache-2.0
#include "wizard/BusyIndicator.h"

#include "wizard/WizardAccessible.h"

#include <QPainter>

namespace {

// 40 ms frames give 25 frames a second; at 12 degrees a step, one full turn takes 30 steps, 1.2 s.
constexpr int kFrameMs = 40;
constexpr int kStepDegrees = 12;

} // namespace

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BusyIndicator"));
    // Clicks pass through to whatever lies beneath the indicator.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    InstallWizardAccessible();
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // The modulo keeps the angle within 0 to 348 degrees.
        m_angle = (m_angle + kStepDegrees) % 360;
        update();
    });
    // Stays hidden until start().
    hide();
}

void BusyIndicator::setText(const QString& text)
{
    m_text = text;
    // What a screen reader says when the focus waits here.
    setAccessibleName(text);
    update();
}

void BusyIndicator::setColors(const QColor& arc, const QColor& text)
{
    m_arc = arc;
    m_textColor = text;
    update();
}

void BusyIndicator::start()
{
    // Each run begins drawing from the same position.
    m_angle = 0;
    m_timer.start();
    // Brought to the top so it paints over sibling controls it overlaps.
    raise();
    show();
}

void BusyIndicator::stop()
{
    m_timer.stop();
    hide();
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ring is at most 22 px across and shrinks on a shorter widget.
    const int side = qMin(height(), 22);
    // The insets and size side-3 keep the 3 px pen inside the widget; at height 30 the ring is
    // 19x19 at (2.5, 4.5).
    const QRectF ring(2.5, (height() - side) / 2.0 + 0.5, side - 3, side - 3);
    QColor track = m_arc;
    // A faint full circle of the arc colour (alpha 40 of 255) under the moving 100-degree arc.
    track.setAlpha(40);
    painter.setPen(QPen(track, 3));
    painter.drawEllipse(ring);
    painter.setPen(QPen(m_arc, 3, Qt::SolidLine, Qt::RoundCap));
    // Qt counts sixteenths of a degree, anticlockwise: negative turns it clockwise.
    painter.drawArc(ring, -m_angle * 16, 100 * 16);

    painter.setPen(m_textColor);
    // Text starts 10 px right of the ring, takes the rest of the width and wraps.
    const QRect textArea(side + 10, 0, width() - side - 10, height());
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, m_text);
}
