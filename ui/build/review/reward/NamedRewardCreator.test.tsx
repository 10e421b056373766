import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { NamedRewardCreator, SESSION_CHANGED } from './NamedRewardCreator';
import { blankRewardItem } from './rewardDraft';
import { readReceipt, receiptKey, storeReceipt } from './rewardReceipt';
import { frostGiant, RewardCreatorGame } from '../../../testing/rewardTesting';
import { mobRecord } from '../../../testing/prototypeRecords';
import { builderMeta } from '../../../testing/mythicTesting';
import { chooseValue, renderInPage, type Rendered } from '../../../testing/testRender';
import type { BuilderSession } from '../../../session/builder/builderSession';

let rendered: Rendered | undefined;
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  localStorage.clear();
});

const settle = () =>
  act(async () => {
    for (let turn = 0; turn < 8; turn += 1) await Promise.resolve();
  });
/** Settles until `done` holds: an answer that came after the page's turn needs a real task, not just turns. */
async function settleUntil(done: () => boolean) {
  for (let round = 0; round < 200 && !done(); round += 1) {
    await settle();
    if (!done()) await act(() => new Promise((resolve) => setTimeout(resolve, 5)));
  }
}
const text = () => document.body.textContent ?? '';
const button = (name: string) => {
  const found = Array.from(document.querySelectorAll('button')).find((each) => each.textContent === name);
  if (!found) throw new Error(`No button reads ${name}.`);
  return found;
};
const click = async (name: string) => {
  await act(async () => button(name).click());
  await settle();
};

function panel(
  session: BuilderSession,
  calls = { dirty: vi.fn(), busy: vi.fn(), saved: vi.fn(), close: vi.fn() },
) {
  return (
    <NamedRewardCreator
      session={session}
      mob={frostGiant}
      onDirtyChange={calls.dirty}
      onBusyChange={calls.busy}
      onSaved={calls.saved}
      onClose={calls.close}
    />
  );
}

async function open(game = new RewardCreatorGame()) {
  const calls = { dirty: vi.fn(), busy: vi.fn(), saved: vi.fn(), close: vi.fn() };
  rendered = renderInPage(panel(game, calls));
  await settle();
  return { game, calls };
}

describe('the named reward creator', () => {
  it('loads the options of the chosen slot and lists its saved named gear with their builds', async () => {
    const { game, calls } = await open();
    expect(calls.dirty).toHaveBeenCalledWith(true);
    expect(game.requests.at(-1)).toEqual({
      pkg: 'Builder.Reviews.GearOptions',
      data: { mob: 4410, slot: 'WIELD' },
    });
    const slot = document.querySelector('select');
    if (!slot) throw new Error('No slot choice.');
    chooseValue(slot, 'HEAD');
    await settle();
    expect(game.requests.at(-1)?.data).toEqual({ mob: 4410, slot: 'HEAD' });
    expect(text()).toContain('Suggested starting points for head');
    const rows = Array.from(document.querySelectorAll('.reward-creator__templates li')).map(
      (li) => li.textContent,
    );
    expect(rows).toEqual([
      'the Rimewarden helmTank · ML30 · this zoneHIT +30, CON +2 · #4431',
      'a crown of bent nailsSaved named gear · ML10HITROLL +1 · #3215',
    ]);
    expect(button('Start blank HEAD reward').disabled).toBe(false);
  });

  it.each([
    [
      'a template',
      'the Rimewarden helm',
      'Frost Giant’s Crown',
      'Starting with saved equipment #4431.',
      ' Suggested source: #4431.',
    ],
    ['a blank item', 'Start blank HEAD reward', 'Frost Giant’s Crown', 'Manual starting point:', ''],
  ])('starts from %s with the first name idea not yet in use', async (_case, start, name, note, source) => {
    await open();
    const slot = document.querySelector('select');
    if (slot) chooseValue(slot, 'HEAD');
    const chosen = () =>
      Array.from(document.querySelectorAll('button')).find((each) => each.textContent?.startsWith(start));
    await settleUntil(() => chosen() !== undefined);
    await act(async () => chosen()?.click());
    const nameField = () =>
      Array.from(document.querySelectorAll('label'))
        .find((label) => label.textContent?.startsWith('Item name'))
        ?.querySelector('input');
    await settleUntil(() => Boolean(nameField()?.value) && text().includes(note));
    expect(nameField()?.value).toBe(name);
    expect(text()).toContain(note);
    expect(text().includes('Suggested source:')).toBe(source !== '');
    // Rimecrown is already in use, so the second idea is the crown of the Last Thaw.
    expect(button('Crown of the Last Thaw')).toBeTruthy();
    expect(text()).not.toContain('Rimecrown');
    expect(button('Create item & add to boss')).toBeTruthy();
  });

  it('shows only the change and Close draft once the session is not the one it opened with', async () => {
    const { calls } = await open();
    rendered?.rerender(panel(new RewardCreatorGame(), calls));
    expect(text()).toContain(SESSION_CHANGED);
    expect(Array.from(document.querySelectorAll('button')).map((each) => each.textContent)).toEqual([
      'Close draft',
    ]);
  });

  it('resumes a stored receipt with names locked, and leaving it for review keeps the game’s item', async () => {
    const game = new RewardCreatorGame();
    const key = receiptKey(game, 'Tavrin', frostGiant.vnum);
    const draft = {
      ...blankRewardItem('HEAD', builderMeta()),
      short: 'Rimecrown',
      keywords: 'rimecrown head',
      long: 'Rimecrown lies here.\n',
    };
    storeReceipt(key, {
      token: 'ab'.repeat(16),
      zone: 44,
      vnum: 4450,
      boss: mobRecord({ vnum: 4410 }),
      draft,
    });
    await open(game);
    expect(text()).toContain(
      'Creation receipt: item #4450. Saved stages are retained here after closing or reconnecting. Retry continues this item; it does not make a duplicate.',
    );
    expect(button('Continue this reward')).toBeTruthy();
    expect(button('More name ideas').disabled).toBe(true);
    expect(() => button('Refresh saved item & boss')).toThrow();
    await click('Start another reward instead…');
    expect(text()).toContain('Leave this creation for manual review?');
    await click('Resume this reward');
    expect(readReceipt(key)).not.toBeNull();
    await click('Start another reward instead…');
    await click('Keep saved work; start another');
    expect(readReceipt(key)).toBeNull();
    expect(text()).toContain(
      'Item #4450 and any saved drop remain in the game. Review that item in Build; unfinished draft edits were not applied.',
    );
    expect(text()).toContain('Suggested starting points for head');
  });
});
