import { redo, undo } from '@codemirror/commands';
import { forEachDiagnostic, type Diagnostic } from '@codemirror/lint';
import { EditorSelection } from '@codemirror/state';
import { EditorView, keymap } from '@codemirror/view';
import { act } from 'react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { Random } from '../../../sim/random';
import { DgScriptCorpus } from '../../testing/dgScriptCorpus';
import { elementOf, renderInPage, type Rendered } from '../../testing/testRender';
import { DgCodeEditor, type DgCodeEditorProps } from './DgCodeEditor';
import type { DgIssue } from './dgIssue';
import type { ScriptFieldInfo } from './dgVariables';
import type { ScriptCommandInfo } from './dgWords';

let rendered: Rendered | undefined;
let reported: string[];
let props: DgCodeEditorProps;

const commands: ScriptCommandInfo[] = [
  { name: 'say', hosts: 1, trusted: false, description: 'Says something.' },
  { name: 'mecho', hosts: 1, trusted: true, description: 'Echoes to the room.' },
  { name: 'wecho', hosts: 4, trusted: false, description: 'Echoes to the zone.' },
  { name: 'echo', hosts: 7, trusted: false, description: 'Echoes.' },
];
const fields: ScriptFieldInfo[] = [{ name: 'actor.name', hosts: 7, description: 'The name.' }];

function show(change: Partial<DgCodeEditorProps> = {}) {
  props = { ...props, ...change };
  if (rendered) rendered.rerender(<DgCodeEditor {...props} />);
  else rendered = renderInPage(<DgCodeEditor {...props} />);
}

const editor = () => {
  const found = EditorView.findFromDOM(elementOf('.cm-editor'));
  if (!found) throw new Error('No editor on the page.');
  return found;
};
const text = () => editor().state.sliceDoc();

/** Pastes as the browser does: a paste event carrying the clipboard's plain text. */
function paste(pasted: string) {
  const event = new Event('paste', { bubbles: true, cancelable: true });
  Object.defineProperty(event, 'clipboardData', {
    value: { getData: (type: string) => (type === 'text/plain' ? pasted : ''), types: ['text/plain'] },
  });
  act(() => editor().contentDOM.dispatchEvent(event));
}

function select(anchor: number, head = anchor) {
  act(() => editor().dispatch({ selection: EditorSelection.single(anchor, head) }));
}

function diagnostics(): Diagnostic[] {
  const found: Diagnostic[] = [];
  forEachDiagnostic(editor().state, (diagnostic, from, to) => found.push({ ...diagnostic, from, to }));
  return found;
}
/** Marks as "line:column message", counted the way the builder sees the editor's lines. */
const marks = () =>
  diagnostics().map((mark) => {
    const line = editor().state.doc.lineAt(mark.from);
    return `${line.number}:${mark.from - line.from + 1} ${mark.message}`;
  });
/** Lets `ms` pass; the linter's answer arrives as a promise, so pending callbacks run too. */
const lintAfter = (ms: number) =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });

beforeAll(() => {
  // The simulated page measures no text; the editor measures ranges when it draws its marks and cursor.
  const none = Object.assign([], { item: () => null }) as unknown as DOMRectList;
  Range.prototype.getClientRects = () => none;
  Range.prototype.getBoundingClientRect = () => new DOMRect();
});
beforeEach(() => {
  reported = [];
  props = {
    value: '',
    onChange: (changed) => reported.push(changed),
    commands,
    fields,
    serverIssues: [],
    host: 'mob',
  };
});
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  vi.useRealTimers();
});

describe('the text of a script', () => {
  const long = `say ${'é😀x'.repeat(40_000)}`;
  it.each([
    ['LF', 'say hi\nsay there\n'],
    ['CR LF', 'say hi\r\nsay there\r\n'],
    ['CR', 'say hi\rsay there'],
    ['mixed breaks', 'a\r\nb\nc\rd\r\n'],
    ['a lone CR before a CR LF', 'a\rb\r\nc'],
    ['a very long line', long],
    ['control characters', 'say \u0000\u0007\u001b[31m\u2028\ufeff'],
    ['a lone surrogate', 'say \ud83d and on'],
  ])('comes back exactly as given (%s), without reporting a change', (_name, value) => {
    show({ value });
    expect(text()).toBe(value);
    expect(reported).toEqual([]);
  });

  it('keeps any pasted text and its place, undoes to the original exactly, in scripts with every kind of break', () => {
    const random = new Random(38);
    const pieces = [
      'say hi',
      '\r\n',
      '\n',
      '\r',
      '%actor.name%',
      'é',
      '😀',
      '\t',
      '"',
      'x'.repeat(3_000),
      ' ',
      'end',
    ];
    const piece = () => Array.from({ length: random.between(0, 6) }, () => random.pick(pieces)).join('');
    for (const start of ['', 'say one\nsay two\n', 'say one\r\nsay two', 'a\rb\r\nc\nd']) {
      show({ value: start });
      reported = [];
      let expected = start;
      const separator = editor().state.lineBreak;
      for (let round = 0; round < 25; round++) {
        const length = editor().state.doc.length;
        const a = random.between(0, length);
        const b = random.between(0, length);
        select(a, b);
        const doc = editor().state.doc;
        const offset = (at: number) => at + (doc.lineAt(at).number - 1) * (separator.length - 1);
        const pasted = piece();
        // A script that mixes breaks keeps a paste as written; any other takes the script's own break.
        const mixed = separator === '\n' && expected.includes('\r');
        const written = mixed ? pasted : pasted.replace(/\r\n|\n|\r/g, separator);
        expected =
          expected.slice(0, offset(Math.min(a, b))) + written + expected.slice(offset(Math.max(a, b)));
        paste(pasted);
        expect(text()).toBe(expected);
        if (pasted !== '' || a !== b) expect(reported.at(-1)).toBe(expected);
      }
      act(() => {
        while (undo(editor()));
      });
      expect(text()).toBe(start);
      act(() => {
        while (redo(editor()));
      });
      expect(text()).toBe(expected);
      show({ value: '' });
    }
  });

  it('reports the whole text at each change, and takes a new text from outside without echoing it', () => {
    show({ value: 'say hi' });
    act(() => editor().dispatch({ changes: { from: 6, insert: '!' }, userEvent: 'input.type' }));
    expect(reported).toEqual(['say hi!']);
    show({ value: 'say bye\r\nend' });
    expect(text()).toBe('say bye\r\nend');
    show({ value: 'say again\r\nend' });
    expect(text()).toBe('say again\r\nend');
    expect(reported).toEqual(['say hi!']);
  });

  it('keeps text and selection when the host or the catalog changes, and keeps the editor for an equal catalog', () => {
    show({ value: 'say hi\r\nmecho there' });
    select(3, 9);
    const first = editor();
    show({ commands: commands.map((command) => ({ ...command })) });
    expect(editor()).toBe(first);
    const state = editor().state;
    show({ commands: [...commands, { name: 'zap', hosts: 7, trusted: false, description: '' }] });
    expect(editor().state).not.toBe(state);
    show({ host: 'room' });
    expect(text()).toBe('say hi\r\nmecho there');
    expect(editor().state.selection.main).toMatchObject({ anchor: 3, head: 9 });
    expect(reported).toEqual([]);
  });
});

describe('checking as the builder types', () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });

  it('marks the checker issues 250 ms after a change, at their columns, with the host-filtered commands', async () => {
    show({ value: '' });
    await lintAfter(300);
    act(() =>
      editor().dispatch({ changes: { from: 0, insert: 'if %actor.level% > 5\n  wecho hi\n  say  %x' } }),
    );
    await lintAfter(240);
    expect(marks()).toEqual([]);
    await lintAfter(20);
    expect(marks()).toEqual([
      '1:1 if opened here is not closed.',
      '2:3 Unknown or unsupported script command “wecho”.',
      '2:3 Command “wecho” is not available on this trigger host.',
      '3:8 Variable expansion is missing its closing %.',
    ]);
  });

  it('draws the game issues at once, on the last line or line end when they point past the text', async () => {
    show({ value: 'say a\nsay b' });
    await lintAfter(300);
    const issues: DgIssue[] = [
      { line: 999, column: 2, severity: 'error', message: 'Far below.' },
      { line: 1, column: 40, severity: 'error', message: 'Far right.' },
    ];
    show({ serverIssues: issues });
    await lintAfter(0);
    expect(marks()).toEqual(['1:6 Far right.', '2:2 Far below.']);
  });

  it.each([
    ['done on an if', 'if 1\r\n  done\r\n', 'Change to end', 'if 1\r\n  end\r\n'],
    [
      'an open while in an if',
      'if 1\r\n  while 1\r\n    say x',
      'Add end at end',
      'if 1\r\n  while 1\r\n    say x\r\ndone\r\nend\r\n',
    ],
    ['an open if, mixed breaks', 'say a\r\nif 1\nsay b', 'Add end at end', 'say a\r\nif 1\nsay b\r\nend\r\n'],
  ])('mends %s with its quick fix, in the script’s own line breaks', async (_name, value, label, mended) => {
    show({ value });
    await lintAfter(300);
    const fixable = diagnostics().find((mark) => mark.actions?.[0]?.name === label);
    if (!fixable?.actions) throw new Error(`No fix labelled ${label}.`);
    act(() => fixable.actions?.[0].apply(editor(), fixable.from, fixable.to));
    expect(text()).toBe(mended);
    expect(reported.at(-1)).toBe(mended);
  });

  it('applies a fix to the line its mark has moved to after more typing', async () => {
    show({ value: 'while 1\nend' });
    await lintAfter(300);
    const mark = diagnostics().find((found) => found.actions?.[0]?.name === 'Change to done');
    act(() => editor().dispatch({ changes: { from: 0, insert: 'say hi\n' } }));
    const moved = diagnostics().find((found) => found.message === mark?.message);
    if (!moved?.actions) throw new Error('The mark did not move with the text.');
    act(() => moved.actions?.[0].apply(editor(), moved.from, moved.to));
    expect(text()).toBe('say hi\nwhile 1\ndone');
  });

  it('steps to the next mark with F8 and binds no key to the toolkit’s list of marks', async () => {
    show({ value: 'say a\nzap b' });
    await lintAfter(300);
    act(() => {
      editor().contentDOM.dispatchEvent(
        new KeyboardEvent('keydown', { key: 'F8', bubbles: true, cancelable: true }),
      );
    });
    expect(editor().state.selection.main.from).toBe(6);
    const keys = editor()
      .state.facet(keymap)
      .flat()
      .map((binding) => binding.key);
    expect(keys).toContain('F8');
    expect(keys).not.toContain('Mod-Shift-m');
  });

  it('checks the generated corpus without a throw and with every mark inside the text', async () => {
    const corpus = new DgScriptCorpus(8102).corpus(40);
    show({ value: '' });
    for (const script of corpus) {
      show({ value: script.source, host: script.host, commands: [...script.catalog] });
      await lintAfter(300);
      for (const mark of diagnostics()) expect(mark.to).toBeLessThanOrEqual(editor().state.doc.length);
      expect(text()).toBe(script.source);
    }
  });
});

describe('the editor element', () => {
  it('is labelled for screen readers', () => {
    show({ value: 'say hi' });
    expect(elementOf('[role="group"]').getAttribute('aria-label')).toBe('DG script source editor');
    expect(editor().contentDOM.getAttribute('aria-label')).toBe('DG script source editor');
  });
});
