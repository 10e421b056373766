// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { testProfile, testStore } from '../../testing/automationTesting';
import { LOG_IN_TO_SAVE_ROUTE, saveRouteAlias } from './routeAliases';

const store = testStore([
  testProfile('everyone', { name: 'Everyone' }),
  testProfile('healer', { name: 'Healer', classes: ['Cleric'] }),
]);
const cleric = { name: 'Aelis', class: 'Cleric', level: 20 };

describe('a route saved as an alias', () => {
  it.each([
    ['no such window', undefined],
    ['a window still connecting', { state: 'connecting', status: null }],
    ['a connected window before its login', { state: 'connected', status: null }],
    ['a character that has left the game', { state: 'closed', status: cleric }],
  ] as const)('is refused for %s', (_case, data) => {
    expect(saveRouteAlias(store, data, 'temple', ['n', 'e'])).toEqual({
      saved: false,
      error: LOG_IN_TO_SAVE_ROUTE,
    });
  });

  it("goes into the playing character's own profile, by its name and class", () => {
    const result = saveRouteAlias(store, { state: 'connected', status: cleric }, 'temple', [
      'open north',
      'n',
    ]);
    if (!result.saved) throw new Error(result.error);
    expect(result.profileName).toBe('Healer');
    const healer = result.store.profiles.find((profile) => profile.id === 'healer');
    expect(healer?.aliases.map(({ word, expansion }) => [word, expansion])).toEqual([
      ['temple', 'open north;n'],
    ]);
  });
});
