import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { settle } from '../../testing/builderTesting';
import { HelpGame } from '../../testing/helpTesting';
import { renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { HelpEditor } from './HelpEditor';
import { DISCARD_HELP, HELP_DELETED, HELP_SAVED, NOTHING_OPEN, SAVED_INDEX_STALE } from './helpEditorTexts';

let rendered: Rendered | undefined;
let dirty: boolean[];
let busy: boolean[];

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

async function show(game: HelpGame, initialTopic?: string) {
  dirty = [];
  busy = [];
  rendered = renderInPage(
    <HelpEditor
      client={new BuilderClient(game.session)}
      initialTopic={initialTopic}
      onDirty={(value) => dirty.push(value)}
      onBusy={(value) => busy.push(value)}
    />,
  );
  await waitForGame();
}

const waitForGame = () =>
  act(async () => {
    for (let round = 0; round < 20; round++) await settle();
  });

const buttons = () => [...document.querySelectorAll('button')];
const button = (text: string) => {
  const found = buttons().find((each) => each.textContent === text);
  if (!found) throw new Error(`No button reads ${text}.`);
  return found;
};
const click = async (text: string) => {
  act(() => button(text).click());
  await waitForGame();
};
/** The input inside the label that begins with `label`. */
const field = <Field extends HTMLInputElement | HTMLTextAreaElement = HTMLInputElement>(label: string) => {
  const found = [...document.querySelectorAll('label')].find((each) =>
    each.querySelector('.form-field__label')?.textContent?.startsWith(label),
  );
  const input = found?.querySelector<Field>('input, textarea');
  if (!input) throw new Error(`No field is labelled ${label}.`);
  return input;
};
const body = () => field<HTMLTextAreaElement>('5) Body text').value;
const status = () => document.querySelector('.build-status')?.textContent ?? '';
const checks = () => [...document.querySelectorAll('.help-checks li')].map((each) => each.textContent);
const dialog = () => document.querySelector('[role="alertdialog"]');

describe('the help editor', () => {
  it('lists the index with badges, opens a typed topic and marks its row', async () => {
    const game = new HelpGame();
    await show(game);
    expect(document.body.textContent).toContain(NOTHING_OPEN);
    expect(document.querySelector('.build-count')?.textContent).toBe('3 of 3 help topics');
    const rows = () => [...document.querySelectorAll('.help-topic')].map((row) => row.textContent);
    expect(rows()).toEqual(['BANKGen', 'GOLDGen', 'SLOWSkill: B12']);
    typeInto(document.querySelector('input[type="search"]') as HTMLInputElement, 'sl');
    expect(rows()).toEqual(['SLOWSkill: B12']);
    await click('Open “sl”');
    expect(game.opened?.tag).toBe('sl');
    expect(document.querySelector('h3')?.textContent).toBe('Help · sl');
    await click('SLOWSkill: B12');
    expect(dialog()?.textContent).toContain(DISCARD_HELP);
    await click('Discard changes');
    expect(game.opened?.tag).toBe('slow');
    expect(document.querySelector('[aria-current="true"]')?.textContent).toBe('SLOWSkill: B12');
    expect(field('Cost (Sing):').value).toBe('20 Mana (M)');
    expect(document.body.textContent).toContain('Ability defaults are available for this topic.');
    expect(dirty.at(-1)).toBe(false);
  });

  it('writes the one-line fields into the body and checks it as it is typed', async () => {
    const game = new HelpGame();
    await show(game, 'bank');
    const usage = field('6) Usage');
    typeInto(usage, 'deposit <amount> / withdraw <amount>');
    expect(body()).toContain('Usage: deposit <amount>\n       withdraw <amount>');
    typeInto(field('8) See also'), 'battle harmonies, gold');
    expect(body()).toContain('See also: "BATTLE HARMONIES", GOLD');
    expect([...document.querySelectorAll('.help-pills li')].map((pill) => pill.textContent)).toEqual([
      '? BATTLE HARMONIES',
      '✓ GOLD',
    ]);
    expect(checks()).toContain('⚠ Unknown related topics: "BATTLE HARMONIES"');
    typeInto(field('7) Details'), 'Lasts 3d4 rounds.');
    expect(body()).toContain('Details: Lasts 3d4 rounds.\n\nSee also:');
    expect(checks()).toContain('⚠ No raw dice formulas');
    expect(dirty.at(-1)).toBe(true);
    expect(field('5) Body text').closest('label')?.textContent).toMatch(
      /^5\) Body text · 8 lines · \d+ UTF-8 bytes · Max line width: \d+ \/ 78 ✓/,
    );
  });

  it.each<[string, string, string]>([
    ['Hybrid Bard (Sing + Play)', 'Sing:  | Play: ', 'Shown as: Sing:  | Play: '],
    ['No cost listed', '', 'Shown as: no mana cost listed for this skill'],
    ['Amount and resource', '0 Mana (M)', 'Shown as: 0 Mana (M)'],
  ])('choosing the cost %s stores %j', async (mode, stored, shown) => {
    const game = new HelpGame();
    await show(game, 'bank');
    expect(document.body.textContent).toContain('N/A: give the skill a class level in 3 first.');
    typeInto(field('Bard (B)'), '40');
    expect(field('Bard (B)').value).toBe('30');
    const choice = [...document.querySelectorAll('.help-cost__modes label')].find(
      (label) => label.textContent === mode,
    );
    act(() => choice?.querySelector('input')?.click());
    expect(document.querySelector('.help-cost .form-hint')?.textContent).toBe(shown);
    await click('Save changes');
    expect(game.entries.get('bank')).toMatchObject({ cost: stored, levels: [0, 0, 0, 0, 0, 0, 0, 0, 0, 30] });
  });

  it('saves field by field, closes the entry and reloads the index', async () => {
    const game = new HelpGame();
    await show(game);
    typeInto(document.querySelector('input[type="search"]') as HTMLInputElement, 'smelting');
    await click('+ New Topic');
    expect(button('Delete help file… (D)').disabled).toBe(true);
    expect(button('Save changes').disabled).toBe(true);
    typeInto(field<HTMLTextAreaElement>('5) Body text'), 'Melts ore into bars.');
    await click('Save changes');
    expect(status()).toBe('');
    expect(document.body.textContent).toContain(HELP_SAVED);
    expect(game.entries.get('smelting')).toMatchObject({
      keywords: 'SMELTING',
      body: 'Melts ore into bars.',
    });
    expect(document.querySelector('.build-count')?.textContent).toBe('1 of 4 help topics');
    expect(busy).toContain(true);
    expect(busy.at(-1)).toBe(false);
  });

  it.each<[string, (game: HelpGame) => void, string, boolean]>([
    [
      'a cost over its 127 bytes in UTF-8',
      () => undefined,
      'Not saved: Help cost exceeds 127 bytes. Your form is still here.',
      true,
    ],
    [
      'a refusal of the game',
      (game) => {
        game.refuse.set('Builder.Help.Save', 'Someone else is editing that entry.');
      },
      'Not saved: Someone else is editing that entry. Your form is still here.',
      false,
    ],
  ])('keeps the form after %s', async (_case, prepare, message, longCost) => {
    const game = new HelpGame();
    await show(game, 'slow');
    prepare(game);
    if (longCost) {
      const custom = [...document.querySelectorAll('.help-cost__modes label')].find(
        (label) => label.textContent === 'Custom',
      );
      act(() => custom?.querySelector('input')?.click());
      typeInto(field('Custom cost'), '€'.repeat(43));
      expect(checks()).toContain('⚠ Cost fits the 127-byte help field');
    } else typeInto(field('1) Help Tag'), 'slowness');
    await click('Save changes');
    expect(status()).toBe(message);
    expect(document.querySelector('h3')?.textContent).toMatch(/^Help · slow/);
    expect(game.entries.get('slow')?.cost).toBe('Sing: 20 Mana (M) | Play: 15 Mana (M)');
  });

  it('says when the index could not refresh after a save, and offers to load it again after a failure', async () => {
    const game = new HelpGame();
    game.refuse.set('Builder.Help.List', 'The help index is busy.');
    await show(game, 'bank');
    expect(document.querySelector('[role="alert"]')?.textContent).toBe('The help index is busy.Try again');
    typeInto(field('2) Help Keywords'), 'BANK, VAULT');
    game.refuse.set('Builder.Help.List', 'The help index is busy.');
    await click('Save changes');
    expect(document.body.textContent).toContain(SAVED_INDEX_STALE);
    await click('Try again');
    expect(document.querySelector('.build-count')?.textContent).toBe('3 of 3 help topics');
  });

  it('deletes after the confirmation and lets go of the entry when it closes', async () => {
    const game = new HelpGame();
    await show(game, 'bank');
    await click('Delete help file… (D)');
    expect(dialog()?.textContent).toContain('Permanently delete help topic “bank”? This cannot be undone.');
    await click('Delete help file');
    expect(document.body.textContent).toContain(HELP_DELETED);
    expect(game.entries.has('bank')).toBe(false);

    await click('GOLDGen');
    expect(game.opened?.tag).toBe('gold');
    rendered?.unmount();
    rendered = undefined;
    expect(game.session.sent.at(-1)).toEqual({ pkg: 'Builder.Help.Abort', data: {} });
  });

  it('clears the body only after asking, and undo brings the opened entry back', async () => {
    const game = new HelpGame();
    await show(game, 'slow');
    expect(document.querySelector<HTMLInputElement>('input[aria-labelledby="help-prompt"]')?.value).toBe(
      '♫ LS ♫',
    );
    await click('Clear (/c)');
    await click('Clear the body');
    expect(body()).toBe('');
    await click('Undo changes');
    expect(body()).toContain('A lulling harmony');
    await click('Preview in-game (P)');
    expect(document.querySelector('.help-preview')?.textContent).toContain('Cost (Sing): 20 Mana (M)');
  });
});
