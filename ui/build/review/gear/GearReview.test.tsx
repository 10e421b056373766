import { act, useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { DropRateOverview } from './DropRateOverview';
import { GearReview } from './GearReview';
import { ItemProposalPanel } from './ItemProposalPanel';
import { ItemReviewEditor } from './ItemReviewEditor';
import { dropReview, gearItem, gearMeta, gearProposal, itemReview } from '../../../testing/gearReviewTesting';
import { flatProfile } from '../../../testing/mythicTesting';
import { chooseValue, renderInPage, type Rendered } from '../../../testing/testRender';
import type { ObjectRecord } from '../../model/prototypeRecord';

let rendered: Rendered | undefined;
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const text = () => document.body.textContent ?? '';
const button = (name: string) => {
  const found = Array.from(document.querySelectorAll('button')).find((each) => each.textContent === name);
  if (!found) throw new Error(`No button reads ${name}.`);
  return found;
};
const click = (name: string) => act(() => button(name).click());
const buttonNames = () => Array.from(document.querySelectorAll('button')).map((each) => each.textContent);

describe('the gear review', () => {
  it('starts at Perfect, compares the suggestion on request and edits the chosen quality’s branches', async () => {
    const onEditBranches = vi.fn();
    rendered = renderInPage(
      <GearReview review={itemReview(flatProfile())} onEditBranches={onEditBranches} />,
    );
    expect(text()).toContain('Perfect: extra-stat paths');
    expect(text()).not.toContain('Suggested, not saved');
    await click('Fine');
    await click('Edit Fine branches');
    expect(onEditBranches).toHaveBeenCalledWith(2);
    const compare = document.querySelector<HTMLInputElement>('.gear-compare input');
    await act(() => compare?.click());
    expect(text()).toContain('Suggested, not saved');
    expect(text()).toContain('Suggested Fine extra-stat paths');
    expect(text()).toContain('Existing quality odds stay unchanged when staging a suggestion.');
  });

  it.each<[string, unknown, string[]]>([
    [
      'without a profile',
      null,
      [
        '50%',
        '105–125% of positive regular bonuses',
        '25% chance to attempt one extra stat',
        'Saved item uses automatic extra-stat rules.',
      ],
    ],
    [
      'with a profile',
      flatProfile(),
      ['Strength 1–2', 'Perfect guarantees four distinct stats.', 'Intelligence 1'],
    ],
  ])('reads an item %s', (_, profile, texts) => {
    rendered = renderInPage(<GearReview review={itemReview(profile)} />);
    for (const each of texts) expect(text()).toContain(each);
    expect(buttonNames()).not.toContain('Edit Perfect branches');
  });
});

describe('the proposal panel', () => {
  it.each<[string, Record<string, unknown>, string[], string[]]>([
    [
      'a pending suggestion',
      {},
      ['Try suggestion here', 'Edit current values', 'Dismiss suggestion'],
      [
        'Not applied',
        'Magical item',
        '+3 Strength · +8 Hitroll',
        '+4 Strength · +8 Hitroll',
        '6 of 6 qualities have roll changes',
      ],
    ],
    [
      'a stale suggestion',
      { state: 'stale' },
      ['Edit current values', 'Dismiss suggestion'],
      ['Saved item has changed', 'Trying the old suggestion is disabled'],
    ],
    [
      'a dismissed suggestion',
      { state: 'ignored' },
      ['Edit current values', 'Restore suggestion'],
      ['Suggestion set aside'],
    ],
    [
      'manual notes',
      { disposition: 'manual_review', draft: null },
      ['Edit current values', 'Dismiss suggestion'],
      ['Item review notes', 'For manual review', 'These notes supply no item draft'],
    ],
  ])('offers %s', (_, patch, buttons, texts) => {
    const review = { ...itemReview(null, gearProposal(patch)) };
    rendered = renderInPage(
      <ItemProposalPanel
        review={review}
        busy={false}
        onDraft={vi.fn()}
        onEdit={vi.fn()}
        onDismiss={vi.fn()}
        onSource={vi.fn()}
      />,
    );
    expect(buttonNames().slice(0, buttons.length)).toEqual(buttons);
    for (const each of texts) expect(text()).toContain(each);
  });

  it('tries, dismisses, restores and selects the carrier', async () => {
    const onDraft = vi.fn();
    const onDismiss = vi.fn();
    const onSource = vi.fn();
    rendered = renderInPage(
      <ItemProposalPanel
        review={itemReview()}
        busy={false}
        onDraft={onDraft}
        onEdit={vi.fn()}
        onDismiss={onDismiss}
        onSource={onSource}
      />,
    );
    await click('Try suggestion here');
    expect(onDraft.mock.calls[0][0]).toMatchObject({
      key: 'item:3020',
      proposalId: 'proposal-3020',
      objectRevision: 4,
    });
    await click('Dismiss suggestion');
    expect(onDismiss.mock.calls[0][1]).toBe(false);
    await click('the goblin chieftain · 60% configured drop chance');
    expect(onSource).toHaveBeenCalledWith(3263);
    const quality = document.querySelector<HTMLSelectElement>('select');
    if (!quality) throw new Error('the quality select shows');
    await act(() => chooseValue(quality, '5'));
    expect(text()).toContain('Automatic weapon roll');
    expect(text()).toContain('3–4 dice × 8–9 sides');
  });
});

describe('the drop-rate overview', () => {
  it('explains the activation roll and the mob’s Forge rule', () => {
    rendered = renderInPage(<DropRateOverview review={dropReview()} />);
    for (const each of [
      '20% named Mythic chance per kill when this reward is reached',
      'Uses the 6-character default.',
      'Together that is 20% if execution reaches this reward.',
      'Mob-specific setting',
      'Drop level: Endgame · mob level 38',
      'Chance: 5% per eligible character',
      'Shared encounter reward: The chieftain’s banner drops after the second phase.',
    ])
      expect(text()).toContain(each);
  });
});

describe('the item review editor', () => {
  function Editor({ onDraft }: { onDraft: (draft: ObjectRecord) => void }) {
    const [draft, setDraft] = useState(() => gearItem());
    return (
      <ItemReviewEditor
        draft={draft}
        meta={gearMeta()}
        review={itemReview(null, null)}
        set={(patch) => {
          const next = { ...draft, ...patch };
          setDraft(next);
          onDraft(next);
        }}
      />
    );
  }

  it('adds and removes stats, toggles classes and previews the draft', async () => {
    const onDraft = vi.fn();
    rendered = renderInPage(<Editor onDraft={onDraft} />);
    await click('Add regular stat');
    expect(onDraft.mock.lastCall?.[0].applies).toContainEqual({ slot: 2, stat: 'MANA', by: 0 });
    expect(text()).toContain('+0 Mana');
    await act(() => button('Remove stat').click());
    expect(onDraft.mock.lastCall?.[0].applies[0]).toEqual({ slot: 0, stat: 'NONE', by: 0 });
    const mage = Array.from(document.querySelectorAll('label')).find(
      (label) => label.textContent?.trim() === 'Mage',
    );
    await act(() => mage?.querySelector('input')?.click());
    expect(onDraft.mock.lastCall?.[0].extra).toEqual(['NOMAGE']);
    expect(text()).toContain('Cleric, Thief, Warrior, Paladin, Antipaladin, Ninja, Monk, Druid, Bard');
  });
});
