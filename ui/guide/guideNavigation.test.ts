// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { navigate, startNavigation, type GuideMove, type GuideNavigation } from './guideNavigation';

const walk = (moves: readonly GuideMove[], from: GuideNavigation = startNavigation) =>
  moves.reduce(navigate, from);
const open = (page: string): GuideMove => ({ kind: 'open', page });
const back: GuideMove = { kind: 'back' };

describe('navigate', () => {
  it.each<[string, GuideMove[], string | null, (string | null)[]]>([
    ['opening pushes the list', [open('vudu')], 'vudu', [null]],
    ['opening from a page pushes that page', [open('vudu'), open('renting')], 'renting', [null, 'vudu']],
    [
      'back returns in order',
      [open('vudu'), open('renting'), open('class:mage'), back],
      'renting',
      [null, 'vudu'],
    ],
    ['back to the list', [open('vudu'), back], null, []],
    ['back with nothing to return to stays', [back], null, []],
    [
      'back after Home returns to the page open before',
      [open('vudu'), { kind: 'home' }, back],
      'vudu',
      [null],
    ],
    ['a section keeps the stack', [open('vudu'), { kind: 'section', section: 'Exploring' }], null, [null]],
    [
      'typing closes the page and keeps the stack',
      [open('vudu'), { kind: 'search', search: 'r' }],
      null,
      [null],
    ],
  ])('%s', (_, moves, page, stack) => {
    const state = walk(moves);
    expect(state.page).toBe(page);
    expect(state.back).toEqual(stack);
  });

  it('Home clears the section and the search', () => {
    const state = walk([
      { kind: 'section', section: 'Classes' },
      { kind: 'search', search: 'mage' },
      { kind: 'home' },
    ]);
    expect(state).toEqual({ page: null, section: null, search: '', back: [null] });
  });

  it('choosing a section keeps the search, and searching keeps the section', () => {
    const state = walk([
      { kind: 'search', search: 'gear' },
      { kind: 'section', section: 'Equipment' },
    ]);
    expect(state).toMatchObject({ section: 'Equipment', search: 'gear' });
  });

  it('leaves the state it started from unchanged', () => {
    const before = walk([open('vudu')]);
    const copy = structuredClone(before);
    walk([open('renting'), back, { kind: 'home' }], before);
    expect(before).toEqual(copy);
  });
});
