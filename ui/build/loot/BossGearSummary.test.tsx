import { act } from 'react';
import { afterEach, expect, it, vi } from 'vitest';
import { renderInPage, type Rendered } from '../../testing/testRender';
import type { BossGearRow } from './bossGear';
import { BossGearSummary } from './BossGearSummary';

let rendered: Rendered | undefined;
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const item = (vnum: number) => ({ kind: 'item', vnum, archived: false });
const ready: BossGearRow = { bossSize: 9, zone: 30, reviews: [item(9001), item(9001), item(9002)] };

it.each<[string, BossGearRow, boolean, boolean]>([
  ['a sized boss in a zone', ready, false, true],
  ['a boss the desk is busy with', ready, true, false],
  ['a boss without a size', { ...ready, bossSize: null }, false, false],
  ['a boss of a size the rules do not know', { ...ready, bossSize: 7 }, false, false],
  ['a boss without a zone', { ...ready, zone: null }, false, false],
])('creates named gear for %s only when it can', (_, mob, disabled, offered) => {
  const onCreate = vi.fn();
  rendered = renderInPage(<BossGearSummary mob={mob} disabled={disabled} onCreate={onCreate} />);
  const create = [...document.querySelectorAll('button')].find(
    (b) => b.textContent === '+ Create named Mythic gear',
  );
  expect(create?.disabled).toBe(!offered);
  act(() => create?.click());
  expect(onCreate).toHaveBeenCalledTimes(offered ? 1 : 0);
});

it('shows the saved size, the count against the target and the targets of every size', () => {
  rendered = renderInPage(<BossGearSummary mob={ready} disabled={false} onCreate={() => undefined} />);
  const box = document.querySelector('section');
  expect(box?.getAttribute('aria-labelledby')).toBe(box?.querySelector('h3')?.id);
  expect([...(box?.querySelectorAll('h3, p') ?? [])].map((line) => line.textContent)).toEqual([
    'SAVED ENCOUNTER',
    '9-character boss',
    '2 / 3 named Mythic items · 1 still to create',
    'Gear targets: 3 characters → 1 item · 6 → 2 · 9 → 3 · 12 → 4. Each item rolls separately; existing rewards are preserved.',
  ]);
});
