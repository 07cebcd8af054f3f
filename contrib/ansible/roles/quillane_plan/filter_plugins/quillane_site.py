# SPDX-License-Identifier: Apache-2.0
"""quillane_site_rows: the rows of a site plan, one dict per camera, each naming its host.

A site plan is the CSV that `quillane-cli plan` reads with one more column, `host`: the
inventory host that sets the camera up (the PC on the camera's segment). It is read here, on
the controller, so that each host is handed its own rows and no other host's passwords.
"""

from ansible.errors import AnsibleFilterError

PLAN_COLUMNS = ('mac', 'name', 'dhcp', 'ip', 'mask', 'gateway', 'dns1', 'dns2',
                'new_password', 'id', 'password')
BLANKS = ' \t'


def line_end(text, i):
    """The length of the line end at text[i]: LF, CRLF or a bare CR; 0 for anything else."""
    if text.startswith('\r\n', i):
        return 2
    return 1 if text[i:i + 1] in ('\n', '\r') else 0


def split_cells(text, i=0):
    """The cells of the row that starts at text[i], as quillane-cli reads them: a cell in double
    quotes keeps its commas, spaces and line breaks ("" is a quote); spaces around other cells are
    dropped. Returns the cells, where the next row starts and how many line breaks the quotes
    held. A ValueError's second argument is how many lines after the row's first it names."""
    cells = []
    breaks = 0

    def at_end():
        return i >= len(text) or line_end(text, i) > 0

    while True:
        while i < len(text) and text[i] in ' \t':
            i += 1
        if i < len(text) and text[i] == '"':
            opened = breaks
            cell = []
            i += 1
            while True:
                if i >= len(text):
                    raise ValueError('a quote is not closed', opened)
                if text[i] == '"':
                    if text[i + 1:i + 2] != '"':
                        break
                    i += 1
                elif line_end(text, i):
                    breaks += 1
                    cell.append(text[i:i + line_end(text, i)])
                    i += line_end(text, i)
                    continue
                cell.append(text[i])
                i += 1
            i += 1
            while i < len(text) and text[i] in ' \t':
                i += 1
            if not at_end() and text[i] != ',':
                raise ValueError('text after a closing quote', breaks)
            cells.append(''.join(cell))
        else:
            start = i
            while not at_end() and text[i] != ',':
                i += 1
            cells.append(text[start:i].strip(BLANKS))
        if at_end():
            return cells, i + (line_end(text, i) if i < len(text) else 0), breaks
        i += 1


def site_rows(text, name='the site plan'):
    """Every camera row of the plan text; name labels the rows ("site.csv line 7")."""
    if text.startswith('\ufeff'):
        text = text[1:]
    # A byte-order mark converted once more: a second mark, or the first read as Windows-1252.
    if text.startswith('\ufeff') or text.startswith('\u00ef\u00bb\u00bf'):
        raise AnsibleFilterError('%s line 1: the byte-order mark is there twice (the file was converted to '
                                 'UTF-8 twice); save the plan as CSV UTF-8 again' % name)
    columns = None
    rows = []
    number = 0
    i = 0
    while i < len(text):
        number += 1
        end = i
        while end < len(text) and not line_end(text, end):
            end += 1
        # Only a line that starts with # is a comment: a row whose first cell starts with # after
        # a space or a quote is a row.
        if text[i] == '#' or not text[i:end].strip(' \t'):
            i = end + (line_end(text, end) if end < len(text) else 0)
            continue
        where = '%s line %d' % (name, number)
        try:
            cells, i, breaks = split_cells(text, i)
        except ValueError as error:
            raise AnsibleFilterError('%s line %d: %s' % (name, number + error.args[1], error.args[0]))
        number += breaks
        if columns is None:
            columns = [cell.lower() for cell in cells]
            for column in columns:
                if column != 'host' and column not in PLAN_COLUMNS:
                    raise AnsibleFilterError("%s: unknown column '%s'" % (where, column))
                if columns.count(column) > 1:
                    raise AnsibleFilterError("%s: column '%s' appears twice" % (where, column))
            for needed in ('host', 'mac'):
                if needed not in columns:
                    raise AnsibleFilterError("%s: the first line names no '%s' column" % (where, needed))
            continue
        if len(cells) > len(columns):
            raise AnsibleFilterError('%s: %d cells, but %d columns' % (where, len(cells), len(columns)))
        # An empty cell leaves the camera's value, as a missing one does.
        row = dict((column, cell) for column, cell in zip(columns, cells) if cell)
        row.setdefault('host', '')
        row['source'] = where
        rows.append(row)
    if columns is None:
        raise AnsibleFilterError('%s is empty' % name)
    return rows


class FilterModule(object):
    def filters(self):
        return {'quillane_site_rows': site_rows}
