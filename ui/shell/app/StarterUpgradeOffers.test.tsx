import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { healerStarter, monkStarter } from '../../automation/defaultProfiles';
import type { AutopilotRule, ProfilesStore } from '../../automation/profileRecords';
import { loadLegacyAutomation, loadProfiles } from '../../automation/profilesStore';
import { renderInPage, type Rendered } from '../../testing/testRender';
import { StarterUpgradeOffers } from './StarterUpgradeOffers';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  localStorage.clear();
});

/** Today's starters with the user's own edit: the first rule's timing changed. */
const edited = (rules: readonly AutopilotRule[]) =>
  rules.map((rule, index) => (index === 0 ? { ...rule, every: 7 } : rule));

function storeWithEditedStarters(): ProfilesStore {
  const store = loadProfiles(loadLegacyAutomation());
  return {
    ...store,
    profiles: store.profiles.map((profile) =>
      profile.id === 'healer' || profile.id === 'monk'
        ? { ...profile, autopilot: edited(profile.autopilot) }
        : profile,
    ),
  };
}

const dialogTitle = () => document.querySelector('[role="alertdialog"] h2')?.textContent ?? null;
const answer = async (name: string) => {
  const button = [...document.querySelectorAll('[role="alertdialog"] button')].find(
    (each) => each.textContent === name,
  );
  if (!(button instanceof HTMLButtonElement)) throw new Error(`No button "${name}".`);
  await act(async () => {
    button.click();
    await Promise.resolve();
  });
};

describe('the starter upgrade offers', () => {
  it('asks for each changed starter in turn, saving each answer before the next question', async () => {
    let live = storeWithEditedStarters();
    const saved: ProfilesStore[] = [];
    rendered = renderInPage(
      <StarterUpgradeOffers
        store={() => live}
        updateStore={async (store) => {
          saved.push(store);
          live = store;
        }}
      />,
    );

    expect(dialogTitle()).toBe('New Cleric starter rules');
    await answer('Use the new rules');
    expect(saved).toHaveLength(1);
    const healer = saved[0].profiles.find((profile) => profile.id === 'healer');
    expect(healer?.autopilot).toEqual(healerStarter().autopilot);

    expect(dialogTitle()).toBe('New Monk starter rules');
    await answer('Keep mine');
    expect(saved).toHaveLength(2);
    const monk = saved[1].profiles.find((profile) => profile.id === 'monk');
    expect(monk?.autopilot).toEqual(edited(monkStarter().autopilot));
    expect(dialogTitle()).toBeNull();
  });

  it('asks nothing when every starter is as the client wrote it', () => {
    const store = loadProfiles(loadLegacyAutomation());
    rendered = renderInPage(<StarterUpgradeOffers store={() => store} updateStore={async () => undefined} />);
    expect(dialogTitle()).toBeNull();
  });
});
