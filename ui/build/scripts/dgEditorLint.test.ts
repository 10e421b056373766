// @vitest-environment node
import { EditorState } from '@codemirror/state';
import { describe, expect, it } from 'vitest';
import { toEditorDiagnostics } from './dgEditorLint';
import { dgError } from './dgIssue';

const state = (text: string) =>
  EditorState.create({
    doc: text,
    extensions: EditorState.lineSeparator.of(text.includes('\r\n') ? '\r\n' : '\n'),
  });

describe('issues as editor marks', () => {
  const ten = Array.from({ length: 10 }, (_, at) => `say line ${at + 1}`).join('\n');
  it.each([
    ['a column inside its line', 'say a\nsay bb', 2, 5, [10, 11]],
    ['a line past the end', ten, 999, 1, [99, 100]],
    ['a column past the line end', 'say a\nsay bb', 1, 80, [5, 5]],
    ['column 0', 'say a', 1, 0, [0, 1]],
    ['line 0', 'say a\nsay b', 0, 2, [1, 2]],
    ['CR LF counted as one break', 'say a\r\nsay b', 2, 5, [10, 11]],
    ['an empty script', '', 3, 3, [0, 0]],
  ])('puts %s on one character, clamped to the text', (_name, text, line, column, range) => {
    const [mark] = toEditorDiagnostics(state(text), [dgError(line, column, 'Something.')]);
    expect([mark.from, mark.to]).toEqual(range);
    expect(mark).toMatchObject({ severity: 'error', message: 'Something.', source: 'DG script' });
  });

  it.each([
    ['if opened here is not closed.', 'if 1', 1, 'Add end at end'],
    ['while opened here is not closed.', 'while 1', 1, 'Add done at end'],
    ['Use end to close if, not done.', 'if 1\ndone', 2, 'Change to end'],
    ['Unknown or unsupported script command “zap”.', 'zap', 1, undefined],
  ])('offers the quick fix of %s', (message, text, line, label) => {
    const [mark] = toEditorDiagnostics(state(text), [dgError(line, 1, message)]);
    expect(mark.actions?.map((action) => action.name)[0]).toBe(label);
  });
});
