import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { bossMob } from '../../testing/lootTesting';
import { mobMeta } from '../../testing/mobFormTesting';
import { reviewEditorSession, reviewPageFixture } from '../../testing/reviewTesting';
import { renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { ReviewEditor } from './editors/ReviewEditor';
import type { BossReview } from './reviewPage';
import { ReviewDesk } from './ReviewDesk';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  localStorage.clear();
});

const settle = () =>
  act(async () => {
    for (let turn = 0; turn < 30; turn += 1) await Promise.resolve();
  });

const buttons = () => Array.from(document.querySelectorAll('button'));
const button = (name: string | RegExp) => {
  const found = buttons().find((each) =>
    typeof name === 'string' ? each.textContent === name : name.test(each.textContent ?? ''),
  );
  if (!found) throw new Error(`No button reads ${String(name)}.`);
  return found;
};
const click = async (name: string | RegExp) => {
  await act(async () => button(name).click());
  await settle();
};
const text = () => document.body.textContent ?? '';
const field = (label: string) => {
  const found = Array.from(document.querySelectorAll('label')).find((each) =>
    each.textContent?.startsWith(label),
  );
  const input = found?.querySelector('input') ?? document.getElementById(found?.htmlFor ?? '');
  if (!(input instanceof HTMLInputElement)) throw new Error(`No field ${label}.`);
  return input;
};

const chieftain = bossMob({
  vnum: 3263,
  short: 'the goblin chieftain',
  bossSize: 6,
  specs: { list: [['mob_cleave', 30, 0, 120, 0, 0, 0, 0, 0]] },
});
const fight = reviewPageFixture().detail[0] as BossReview;

describe('the review editor on its own', () => {
  it.each<[string, Record<string, unknown>, boolean | undefined, string]>([
    [
      'a guideline the game did not send',
      { boss_stats_presets: [] },
      undefined,
      'The game has not supplied this boss guideline.',
    ],
    [
      'a size in a game without boss sizes',
      { boss_size: false },
      true,
      'Setting a reviewed boss size needs the matching game update.',
    ],
  ])('opening with %s shows the sentence and no form', async (_, meta, sizeOnly, sentence) => {
    const session = reviewEditorSession([chieftain], reviewPageFixture(), mobMeta(meta));
    rendered = renderInPage(
      <ReviewEditor
        session={session}
        review={fight}
        mobVnum={3263}
        presetSize={9}
        {...(sizeOnly !== undefined && { sizeOnly })}
        setup
        onDirtyChange={vi.fn()}
        onBusyChange={vi.fn()}
        onSaved={vi.fn()}
        onClose={vi.fn()}
      />,
    );
    await settle();
    expect(document.querySelector('[role="status"]')?.textContent).toBe(sentence);
    expect(text()).not.toContain('Save changes in this review');
    expect(document.querySelector('fieldset')).toBeNull();
  });

  it('reports the draft dirty while it differs from the saved fight, and clean and idle when it closes', async () => {
    const onDirtyChange = vi.fn();
    const onBusyChange = vi.fn();
    rendered = renderInPage(
      <ReviewEditor
        session={reviewEditorSession([chieftain])}
        review={fight}
        mobVnum={3263}
        setup={false}
        onDirtyChange={onDirtyChange}
        onBusyChange={onBusyChange}
        onSaved={vi.fn()}
        onClose={vi.fn()}
      />,
    );
    expect(text()).toContain('Reading saved settings…');
    expect(button('Cancel / close editor').disabled).toBe(true);
    await settle();
    expect(onBusyChange).toHaveBeenLastCalledWith(false);
    expect(text()).toContain('Saved settings are unchanged');
    typeInto(field('Armor class'), '-40');
    await settle();
    expect(onDirtyChange).toHaveBeenLastCalledWith(true);
    expect(text()).toContain('1 draft change');
    expect(text()).toContain('Unsaved changes');
    const armorRow = Array.from(document.querySelectorAll('tr')).find((row) =>
      row.textContent?.startsWith('Armor'),
    );
    expect(armorRow?.textContent).toBe('Armor2→-40');
    rendered.unmount();
    rendered = undefined;
    expect(onDirtyChange).toHaveBeenLastCalledWith(false);
    expect(onBusyChange).toHaveBeenLastCalledWith(false);
  });
});

describe('the desk with an editor open', () => {
  async function openFightEditor() {
    const session = reviewEditorSession([chieftain]);
    rendered = renderInPage(
      <ReviewDesk
        sessions={[session]}
        names={new Map([[session.id, 'Tavrin']])}
        onClose={vi.fn()}
        onEdit={vi.fn()}
        initialView="browse"
      />,
    );
    await settle();
    await click(/^the goblin chieftain/);
    await click('Edit this review');
    return session;
  }

  it('locks the header and sends no review request while the editor is open', async () => {
    const session = await openFightEditor();
    expect(text()).toContain('Edit fight here');
    for (const name of ['Refresh', 'Browse everything', 'Guided review', 'My workflow'].filter((each) =>
      buttons().some((b) => b.textContent === each),
    ))
      expect(button(name).disabled).toBe(true);
    const asked = session.requests.length;
    await act(async () => window.dispatchEvent(new Event('focus')));
    await settle();
    expect(session.requests.length).toBe(asked);
  });

  it.each([
    ['closing the window', 'Close'],
    ['switching review', /^Gear/],
  ])('asks before %s drops a changed draft, and keeps it on "Keep editing"', async (_, leave) => {
    await openFightEditor();
    typeInto(field('Armor class'), '-40');
    await settle();
    await click(leave);
    expect(text()).toContain('Discard this draft?');
    expect(text()).toContain(
      'Your unsaved changes will be discarded. Anything already saved stays published.',
    );
    await click('Keep editing');
    expect(text()).not.toContain('Discard this draft?');
    expect(field('Armor class').value).toBe('-40');
    await click(leave);
    await click('Discard draft');
    expect(text()).not.toContain('Edit fight here');
  });

  it('closes an unchanged editor without asking', async () => {
    await openFightEditor();
    await click('Cancel / close editor');
    expect(text()).not.toContain('Discard this draft?');
    expect(text()).not.toContain('Edit fight here');
    expect(button('Refresh').disabled).toBe(false);
  });

  it('puts a recommendation into the note field, opened and focused', async () => {
    await show();
    await click('Discuss this recommendation');
    const note = document.querySelector('textarea');
    expect(note?.value).toBe(
      [
        'Armor differs from the guide',
        'A boss for 6 characters is tuned to the guide’s armor.',
        'Current: -30',
        'Suggested: -80',
        'Source: 6-character boss guide',
      ].join('\n'),
    );
    expect(document.activeElement).toBe(note);
  });

  async function show() {
    const session = reviewEditorSession([chieftain]);
    rendered = renderInPage(
      <ReviewDesk
        sessions={[session]}
        names={new Map()}
        onClose={vi.fn()}
        onEdit={vi.fn()}
        initialView="browse"
      />,
    );
    await settle();
    await click(/^the goblin chieftain/);
  }
});
