// @vitest-environment node
import { CompletionContext, type Completion } from '@codemirror/autocomplete';
import { EditorState } from '@codemirror/state';
import type { EditorView } from '@codemirror/view';
import { describe, expect, it } from 'vitest';
import { dgCompletionSource } from './dgCompletion';
import type { ScriptCommandInfo } from './dgWords';

const commands: ScriptCommandInfo[] = [
  { name: 'mecho', hosts: 1, trusted: true, description: 'Echoes to the room.' },
  { name: 'mkill', hosts: 1, trusted: false, description: 'Attacks.' },
  { name: 'eval', hosts: 7, trusted: false, description: 'Computes.' },
  { name: 'while', hosts: 7, trusted: false, description: 'Loops.' },
];
const source = dgCompletionSource(commands, [
  { name: 'actor.name', hosts: 7, description: "The player's name." },
  { name: 'actor.aff_flagged(<flag>)', hosts: 7, description: 'An affect.' },
]);

/** What completion offers with the cursor at "|" in `text`. */
function offered(text: string, explicit = false) {
  const pos = text.indexOf('|');
  const state = EditorState.create({ doc: text.replace('|', '') });
  const result = source(new CompletionContext(state, pos, explicit));
  return result && { from: result.from, options: result.options };
}

const summary = (option: Completion) => [option.label, option.type, option.detail ?? '', option.info];

describe('completion', () => {
  it('offers the variable fields after a "%", replacing from the "%"', () => {
    const result = offered('say %ac|');
    expect(result?.from).toBe(4);
    expect(result?.options.map(summary)).toEqual([
      ['%actor.name%', 'variable', 'Game variable', "The player's name."],
      ['%actor.aff_flagged(flag)%', 'variable', 'Game variable', 'An affect.'],
    ]);
  });

  it('offers the commands for a word, marking the implementor-only ones, typed by their kind of word', () => {
    const result = offered('  mec|');
    expect(result?.from).toBe(2);
    expect(result?.options.map(summary)).toEqual([
      ['mecho', 'function', 'Implementor only', 'Echoes to the room.'],
      ['mkill', 'function', '', 'Attacks.'],
      ['eval', 'variable', '', 'Computes.'],
      ['while', 'keyword', '', 'Loops.'],
    ]);
  });

  it.each([
    ['nothing typed, unasked', 'say |', false, null],
    ['nothing typed, asked', 'say |', true, 4],
    ['a word', 'say hel|', false, 4],
  ])('answers %s', (_name, text, explicit, from) => {
    expect(offered(text, explicit)?.from ?? null).toBe(from);
  });

  it('inserts the chosen variable and selects its sample argument', () => {
    const option = offered('say %actor.af|')?.options[1];
    let state = EditorState.create({ doc: 'say %actor.af' });
    const view = {
      dispatch: (spec: Parameters<EditorState['update']>[0]) => (state = state.update(spec).state),
    };
    if (typeof option?.apply !== 'function') throw new Error('The variable option inserts nothing.');
    option.apply(view as unknown as EditorView, option, 4, 13);
    expect(state.sliceDoc()).toBe('say %actor.aff_flagged(SANCT)%');
    expect(state.sliceDoc(state.selection.main.from, state.selection.main.to)).toBe('SANCT');
  });
});
