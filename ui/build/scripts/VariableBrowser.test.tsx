import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { elementOf, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import type { DgVariableSnippet, ScriptFieldInfo } from './dgVariables';
import { VariableBrowser } from './VariableBrowser';
import type { DgHost } from './dgWords';

let rendered: Rendered | undefined;
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  vi.unstubAllGlobals();
});

const fields: ScriptFieldInfo[] = [
  { name: 'actor.name', hosts: 7, description: "The player's name." },
  { name: 'actor.gold', hosts: 7, description: 'Coins carried.' },
  { name: 'actor.aff_flagged(<flag>)', hosts: 7, description: 'Whether an affect is on.' },
  { name: 'self.is_forged', hosts: 2, description: 'Forged gear.' },
  { name: 'room.north', hosts: 5, description: 'The exit north.' },
];

const show = (host: DgHost, list = fields, onInsert?: (snippet: DgVariableSnippet) => void) => {
  rendered = renderInPage(<VariableBrowser host={host} fields={list} onInsert={onInsert} />);
};
const rows = () =>
  [...document.querySelectorAll('.variable-browser__list code')].map((code) => code.textContent);
const chips = () => [...document.querySelectorAll('.flag-chip')].map((chip) => chip.textContent);
const click = (name: string) =>
  act(() => {
    const button = [...document.querySelectorAll('button')].find((found) => found.textContent === name);
    if (!button) throw new Error(`No button ${name}.`);
    button.click();
  });
const hint = () => [...document.querySelectorAll('.form-hint')].map((found) => found.textContent).at(-1);

describe('the variable browser', () => {
  it('lists the host’s fields with counts per category, filtered by chip and by search on name and description', () => {
    show('mob');
    expect(elementOf('summary').textContent).toBe('Variables you can use (4)');
    expect(chips()).toEqual([
      'All (4)',
      'Actor / Player (3)',
      'Self (0)',
      'Forged & Mythic Gear (0)',
      'Class & Flags (1)',
      'Room & Exits (1)',
      'World & Search (0)',
    ]);
    click('Class & Flags (1)');
    expect(rows()).toEqual(['%actor.aff_flagged(flag)%']);
    click('All (4)');
    typeInto(elementOf<HTMLInputElement>('input[type="search"]'), '  COINS ');
    expect(rows()).toEqual(['%actor.gold%']);
    typeInto(elementOf<HTMLInputElement>('input[type="search"]'), 'zzz');
    expect(rows()).toEqual([]);
    expect(hint()).toBe('No variable matches that.');
  });

  it.each([
    ['obj', true],
    ['room', false],
  ] as const)('explains the wielder and victim only on objects (%s)', (host, shown) => {
    show(host);
    expect(document.body.textContent?.includes("In a wielded item's fight event")).toBe(shown);
  });

  it('says so when the game has not sent its fields', () => {
    show('room', []);
    expect(hint()).toBe("The game's variable list has not loaded yet.");
  });

  it('inserts the snippet when it can', () => {
    const inserted: string[] = [];
    show('mob', fields, (snippet) => inserted.push(snippet.text));
    click('Insert');
    expect(inserted).toEqual(['%actor.name%']);
  });

  it.each([
    ['takes it', () => Promise.resolve(), 'Copied %actor.name%.'],
    ['refuses it', () => Promise.reject(new Error('denied')), 'Copy %actor.name% by hand'],
  ])('copies when the clipboard %s', async (_name, writeText, note) => {
    vi.stubGlobal('navigator', { clipboard: { writeText } });
    show('mob');
    await act(async () => {
      [...document.querySelectorAll('button')].find((found) => found.textContent === 'Copy')?.click();
      await Promise.resolve();
    });
    expect(elementOf('[role="status"]').textContent).toBe(note);
  });
});
