import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ProfilesStore } from '../../automation/profileRecords';
import { CharacterPane, type CharacterPaneProps, type PaneAutopilot } from '../../character/CharacterPane';
import { testProfile, testStore } from '../../testing/automationTesting';
import { logInPane, testPane } from '../../testing/characterPaneTesting';
import { elementOf, renderInPage, type Rendered } from '../../testing/testRender';
import { ProfileLine } from './ProfileLine';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

/** The pane as the frame composes it: its profile line drawn over the given store. */
function withProfiles(
  store: ProfilesStore,
  onStore: (store: ProfilesStore) => void,
  autopilot?: PaneAutopilot,
): Partial<CharacterPaneProps> {
  return {
    autopilot,
    profileLine: (character) => (
      <ProfileLine {...character} store={store} onStore={onStore} autopilot={autopilot} />
    ),
  };
}

function pane(overrides: Partial<CharacterPaneProps> = {}) {
  const rig = testPane(overrides);
  const render = () => (rendered = renderInPage(<CharacterPane {...rig.props} />));
  return { ...rig, render };
}

const section = () => elementOf('section.pane');

describe('the profile line', () => {
  const profiles = [
    testProfile('everyone', { name: 'Everyone' }),
    testProfile('tank', { name: 'Tank', classes: ['warrior'] }),
    testProfile('caster', { name: 'Caster', classes: ['Magic User'] }),
  ];
  const line = () => section().querySelector('.pane-profile');
  const choice = () => section().querySelector<HTMLSelectElement>('.pane-profile select');
  const shown = () => {
    const select = choice();
    return select && [select.value, select.selectedOptions[0]?.textContent];
  };

  it.each<[string, Partial<ProfilesStore> | undefined, boolean, [string, string | undefined] | null]>([
    ['no store given', undefined, true, null],
    ['a character not logged in yet', {}, false, null],
    ['the class decides (listed without case)', {}, true, ['tank', 'Tank (from class)']],
    ['an explicit choice', { assigned: { aldric: 'caster' } }, true, ['caster', 'Caster']],
    ['an explicit choice of the class profile', { assigned: { aldric: 'tank' } }, true, ['tank', 'Tank']],
    ['no profile chosen', { assigned: { aldric: 'none' } }, true, ['none', 'No profile']],
    ['a choice of a deleted profile', { assigned: { aldric: 'gone' } }, true, ['tank', 'Tank (from class)']],
  ])('with %s', (_case, fields, loggedIn, expected) => {
    const store = fields && testStore(profiles, fields);
    const { session, pipes, render } = pane(store ? withProfiles(store, vi.fn()) : {});
    render();
    if (loggedIn) logInPane(session, pipes);
    expect(shown()).toEqual(expected);
    expect(line() !== null).toBe(expected !== null);
  });

  it('offers every profile but Everyone, names the character and the class, and says what it is', () => {
    const { session, pipes, render } = pane(withProfiles(testStore(profiles), vi.fn()));
    render();
    logInPane(session, pipes);
    const select = choice();
    expect(Array.from(select?.options ?? [], (option) => [option.value, option.textContent])).toEqual([
      ['none', 'No profile'],
      ['tank', 'Tank (from class)'],
      ['caster', 'Caster'],
    ]);
    expect([select?.getAttribute('aria-label'), select?.title]).toEqual([
      'Profile for Aldric',
      "This window's profile: its triggers, aliases, requests and autopilot rules. Everyone always runs too.",
    ]);
    const tag = line()?.querySelector('.class-tag');
    expect([tag?.textContent, tag?.getAttribute('title')]).toEqual([
      'Warrior',
      "This window's class, read from the character",
    ]);
  });

  it("writes the choice under the character's lower-cased name, and holds the Auto button", () => {
    let store = testStore(profiles, { assigned: { mirelle: 'tank' } });
    const onStore = vi.fn((next: ProfilesStore) => {
      store = next;
      rendered?.rerender(<CharacterPane {...props} {...withProfiles(store, onStore, autopilot)} />);
    });
    const autopilot = { isOn: () => false, hasRules: () => false, onSwitch: vi.fn() };
    const { session, pipes, props, render } = pane(withProfiles(store, onStore, autopilot));
    render();
    logInPane(session, pipes);
    const choose = (value: string) =>
      act(() => {
        const select = choice();
        if (!select) throw new Error('The pane shows no profile choice.');
        select.value = value;
        select.dispatchEvent(new Event('change', { bubbles: true }));
      });

    choose('caster');
    expect(store.assigned).toEqual({ mirelle: 'tank', aldric: 'caster' });
    expect(shown()).toEqual(['caster', 'Caster']);
    choose('none');
    expect(store.assigned).toEqual({ mirelle: 'tank', aldric: 'none' });
    expect(shown()).toEqual(['none', 'No profile']);
    expect(onStore).toHaveBeenCalledTimes(2);

    expect(line()?.querySelector('.pane-auto button')?.getAttribute('aria-label')).toBe(
      'Autopilot for Aldric: OFF',
    );
    expect(section().querySelectorAll('.pane-auto')).toHaveLength(1);
  });
});
