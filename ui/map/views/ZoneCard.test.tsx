import { afterEach, describe, expect, it } from 'vitest';
import { renderInPage, type Rendered } from '../../testing/testRender';
import { parseZoneInfo } from '../zoneInfo';
import type { WorldZone } from '../world';
import { forgedLootText, ZoneCard } from './ZoneCard';

const zone = (info: Record<string, unknown>): WorldZone => ({
  index: 0,
  vnum: 31,
  name: 'The Glimmer Cave',
  floors: [0],
  info: parseZoneInfo(info),
});

describe('forgedLootText', () => {
  it.each([
    [{ theme: 'default', chance: 2, cap: '' }, 'Standard'],
    [{ theme: 'frost_bound-relic', chance: 2.5, cap: '' }, 'Frost Bound Relic style · 2.5% per kill'],
    [{ theme: 'ember', chance: 3, cap: '' }, 'Ember style · 3% per kill'],
  ])('%j reads %s', (forge, text) => expect(forgedLootText(forge)).toBe(text));
});

let rendered: Rendered | undefined;
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const texts = () =>
  [...(rendered?.container.querySelectorAll('span, li, p') ?? [])].map((node) => node.textContent);
const element = (text: string) =>
  [...(rendered?.container.querySelectorAll('*') ?? [])].find(
    (node) => node.textContent === text && node.children.length === 0,
  );

describe('ZoneCard', () => {
  it('shows the band, level text, room count, bosses and loot of a zone', () => {
    rendered = renderInPage(
      <ZoneCard
        zone={zone({
          levels: [4, 8],
          minLevel: 4,
          maxLevel: 8,
          about: 'Damp tunnels.',
          bosses: [{ vnum: 3210, name: 'the goblin chieftain', level: 9 }],
          forge: { theme: 'default', chance: 1, cap: '' },
        })}
        rooms={7}
        here
      />,
    );
    const card = rendered.container.querySelector('article[aria-label="The Glimmer Cave"]');
    expect(card?.querySelector('.band-dot')?.classList.contains('band-newbie')).toBe(true);
    expect(element('Avg level 6 · Range 4–8')?.className).toContain('band-newbie');
    expect(texts()).toEqual(
      expect.arrayContaining([
        'You are here',
        '7 rooms',
        'Damp tunnels.',
        'the goblin chieftain L9',
        'Standard',
      ]),
    );
    expect(texts()).not.toContain('Not reachable on foot');
  });

  it.each([
    [{ place: 'shelf' }, false, ['Not reachable on foot']],
    [{}, true, ['Not reachable on foot']],
    [{ place: 'hidden' }, false, ['Hidden from world map']],
  ])('marks place %j (isolated %s)', (info, isolated, chips) => {
    rendered = renderInPage(<ZoneCard zone={zone(info)} isolated={isolated} />);
    expect(texts()).toEqual(expect.arrayContaining(chips));
    expect(texts().some((text) => text?.endsWith('rooms'))).toBe(false);
  });
});
