import { act } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { typeInto } from '../../testing/testRender';
import type { AutopilotRule, Profile, ProfilesStore } from '../profileRecords';
import { newProfile } from '../profileTransfer';
import {
  choose,
  click,
  control,
  controls,
  setUpProfilesWindowPage,
  showWindow,
  storeOf,
  taken,
  windowText,
  type WindowSetting,
} from '../../testing/profilesWindowTesting';

setUpProfilesWindowPage();

const everyone: Profile = { ...newProfile('Everyone'), id: 'everyone' };
const kick: AutopilotRule = {
  id: 'r-kick',
  enabled: true,
  command: 'kick',
  every: 2.7,
  when: [{ kind: 'mana-above', value: 30 }],
};
const bash: AutopilotRule = {
  id: 'r-bash',
  enabled: false,
  command: 'bash',
  every: 4,
  when: [],
  group: 'Burst',
};
const tank: Profile = { ...newProfile('Tank'), id: 'tank', classes: ['Warrior'], autopilot: [kick, bash] };

/** The store frozen all through: an edit that changed a record in place would throw. */
function frozen<Value>(value: Value): Value {
  if (value !== null && typeof value === 'object') {
    for (const each of Object.values(value)) frozen(each);
    Object.freeze(value);
  }
  return value;
}

function show(profile: Profile = tank, setting: WindowSetting = {}, store?: ProfilesStore) {
  showWindow(frozen(store ?? storeOf([everyone, profile])), { startProfile: profile.id, ...setting });
  click('Autopilot');
}

const latest = () => taken.at(-1);
const rulesOf = (id = 'tank') => latest()?.profiles.find((profile) => profile.id === id)?.autopilot;
const rows = () => [...document.querySelectorAll<HTMLElement>('li.rule')];
/** The control of that name in the rule row `index` of those shown. */
const inRule = <Found extends HTMLElement = HTMLElement>(index: number, name: string): Found => {
  const found = [...(rows()[index]?.querySelectorAll<Found>('button, input, select') ?? [])].find((element) =>
    [element.getAttribute('aria-label'), element.getAttribute('title'), element.textContent].includes(name),
  );
  if (!found) throw new Error(`Rule ${index} has no control named ${name}.`);
  return found;
};
const options = (select: HTMLElement) =>
  [...(select as HTMLSelectElement).options].map((option) => option.text);
/** Moves the focus out of a rule's fields, as a click elsewhere does. */
const leave = (index: number) =>
  act(() => {
    rows()[index]?.querySelector('input')?.focus();
    control('New rule').focus();
  });

describe('the autopilot tab', () => {
  it('shows its texts and the rules with their summaries', () => {
    show();
    const text = windowText();
    for (const sentence of [
      'While you’re fighting with Auto on, the first enabled rule that passes runs. Put emergency heals or rescues above your usual attack.',
      'Autopilot groups',
      'Name a group on any rule below, then select it for a character. Each character can run one named group alongside their ungrouped rules.',
      'From any character’s prompt or alias, use #Bard #autogroup Burst. Use #Bard #autogroup off to return to ungrouped rules. Choose the character’s name if you have two of the same class.',
      'Show conditions for all classes',
      'Showing conditions and techniques for warrior. Saved conditions stay editable.',
      'Recipes start off: review and enable them. Put emergency actions above your usual attack.',
      'The rescue recipe requires you to be the designated group tank, preventing tanks from trading the same enemy back and forth.',
      'When my mana is above 30%.',
      'Always, while fighting.',
      'Do not execute if my health is under',
    ])
      expect(text).toContain(sentence);
    expect(text).not.toContain('Mage school');
    expect(text).not.toContain('Merciful Judgment');
    expect(options(control('Show rules'))).toEqual(['All groups', 'Ungrouped', 'Burst']);
    expect(inRule<HTMLInputElement>(1, 'Seconds to wait').value).toBe('4');
    expect(inRule<HTMLInputElement>(1, 'Autopilot rule group').value).toBe('Burst');
  });

  it('makes a new rule switched on, always, in the group shown, and describes its conditions', () => {
    show();
    choose('Show rules', 'group:Burst');
    expect(rows()).toHaveLength(1);
    click('New rule');
    const added = rulesOf()?.at(-1);
    expect(added).toMatchObject({ enabled: true, command: '', every: 2.7, when: [], group: 'Burst' });
    expect(added?.id).toMatch(/^u[0-9a-z]+$/);
    expect(rows()).toHaveLength(2);

    act(() => inRule(1, 'Add a condition').click());
    expect(rulesOf()?.at(-1)?.when).toEqual([{ kind: 'mana-above', value: 30 }]);
    act(() => inRule(1, 'Add a condition').click());
    choose('', 'enemies-atleast', inRule(1, 'Condition'));
    const conditions = rows()[1]?.querySelectorAll<HTMLSelectElement>('select[aria-label="Condition"]');
    choose('', 'enemies-atleast', conditions?.[1]);
    expect(rulesOf()?.at(-1)?.when).toEqual([
      { kind: 'enemies-atleast', value: 2 },
      { kind: 'enemies-atleast', value: 2 },
    ]);
    typeInto(inRule(1, 'Value'), '3');
    expect(windowText()).toContain(
      'When 3 or more enemies are fighting us and 2 or more enemies are fighting us.',
    );
    act(() => inRule(1, 'Remove this condition').click());
    expect(rulesOf()?.at(-1)?.when).toEqual([{ kind: 'enemies-atleast', value: 2 }]);

    choose('Show rules', 'ungrouped');
    expect(rows()).toHaveLength(1);
    click('New rule');
    expect(rulesOf()?.at(-1)).not.toHaveProperty('group');
  });

  it.each([
    ['0.2', 0.5],
    ['0', 2.7],
    ['', 2.7],
    ['12.5', 12.5],
  ])('reads %j in the seconds box as a pause of %d s when the box is left', (typed, every) => {
    show();
    const box = inRule<HTMLInputElement>(1, 'Seconds to wait');
    act(() => box.focus());
    typeInto(box, typed);
    act(() => control('New rule').focus());
    expect(rulesOf()?.[1]?.every).toBe(every);
    expect(inRule<HTMLInputElement>(1, 'Seconds to wait').value).toBe(String(every));
  });

  it('moves rules in the whole list, deletes them, and marks the reserved group', () => {
    show();
    expect(inRule<HTMLButtonElement>(0, 'Move up').disabled).toBe(true);
    expect(inRule<HTMLButtonElement>(1, 'Move down').disabled).toBe(true);
    act(() => inRule(0, 'Move down').click());
    expect(rulesOf()?.map((rule) => rule.id)).toEqual(['r-bash', 'r-kick']);

    const group = inRule<HTMLInputElement>(1, 'Autopilot rule group');
    act(() => group.focus());
    typeInto(group, ' off ');
    act(() => group.blur());
    expect(rulesOf()?.[1]?.group).toBe('off');
    expect(windowText()).toContain('Choose another name. “Off” is reserved for leaving a group.');
    expect(options(control('Show rules'))).toEqual(['All groups', 'Ungrouped', 'Burst']);

    act(() => inRule(0, 'Delete this rule').click());
    expect(rulesOf()?.map((rule) => rule.id)).toEqual(['r-kick']);
  });

  it('inserts a target word at the caret and sets the choice back', () => {
    show();
    const command = inRule<HTMLInputElement>(0, 'Command');
    act(() => command.setSelectionRange(0, 0));
    choose('', '$attacked', inRule(0, 'Insert a target'));
    expect(rulesOf()?.[0]?.command).toBe('$attacked kick');
    expect(inRule<HTMLSelectElement>(0, 'Insert a target').value).toBe('');
    expect(options(inRule(0, 'Insert a target'))).toEqual([
      'Insert target…',
      'Who matched the health check',
      'Weakest other injured member',
      'Weakest group member',
      'Designated tank',
      'Party player under attack',
    ]);
    const moved = inRule<HTMLInputElement>(0, 'Command');
    expect([moved.selectionStart, moved.selectionEnd]).toEqual([10, 10]);
  });

  const aldric = { windows: [{ name: 'Aldric', className: 'Warrior', status: {} }] };

  it('switches Auto on for the profile’s characters when a runnable rule is switched on', () => {
    show({ ...tank, autopilot: [bash] }, aldric);
    // A rule switched on with nothing to send cannot run.
    click('New rule');
    act(() => inRule(1, 'Add a condition').click());
    leave(1);
    expect(latest()?.auto).toEqual({});
    act(() => inRule(0, 'Rule enabled').click());
    expect(latest()?.auto).toEqual({ aldric: true });
  });

  it('checks a changed rule when the focus leaves its fields', () => {
    show({ ...tank, autopilot: [{ ...kick, command: '' }] }, aldric);
    typeInto(inRule(0, 'Command'), 'kick');
    expect(latest()?.auto).toEqual({});
    leave(0);
    expect(latest()?.auto).toEqual({ aldric: true });
  });

  it('never switches Auto on again for a character it was switched off for', () => {
    show(tank, aldric, { ...storeOf([everyone, tank]), auto: { aldric: false } });
    typeInto(inRule(0, 'Command'), 'bash');
    leave(0);
    act(() => inRule(1, 'Rule enabled').click());
    expect(latest()?.auto).toEqual({ aldric: false });
  });

  it('narrows conditions to the profile’s classes and keeps saved ones selectable', () => {
    const saved: AutopilotRule = {
      ...kick,
      when: [
        { kind: 'mage-known', value: 'ice lance' },
        { kind: 'discipline-is', value: 'Flow' },
      ],
    };
    show({ ...tank, autopilot: [saved] });
    const menu = () => options(inRule(0, 'Condition'));
    expect(menu()).toContain('Mage: I know this ability (saved)');
    expect(menu()).not.toContain('Mage: cooldown is ready');
    expect(menu()).toContain('Mo, D, W: my discipline, form or stance is');
    expect(menu()).not.toContain('Shadow Points above % (legacy)');
    const values = () =>
      options(
        rows()[0]?.querySelectorAll<HTMLSelectElement>('select[aria-label="Value"]')[0] as HTMLSelectElement,
      );
    expect(values()).toEqual(['Flow (saved)', 'Offensive', 'Defensive']);

    act(() => control<HTMLInputElement>('Show conditions for all classes').click());
    expect(windowText()).toContain('Showing every class’s conditions. Saved conditions stay editable.');
    expect(menu()).toContain('Mage: I know this ability');
    expect(menu()).not.toContain('Mage: I know this ability (saved)');
    expect(menu()).not.toContain('Shadow Points above % (legacy)');
    expect(values()).toEqual([
      'Mountain',
      'Flow',
      'Tempest',
      'Bear',
      'Cat',
      'Storm',
      'Offensive',
      'Defensive',
    ]);
    // The switch is the window's: it stays on in another tab and back.
    click('Keys');
    click('Autopilot');
    expect(control<HTMLInputElement>('Show conditions for all classes').checked).toBe(true);
  });

  it('offers the characters’ own skills, and a name box for the other text kinds', () => {
    const windows = [{ name: 'Aldric', className: 'Warrior', status: { knownSkills: ['kick', 'bash'] } }];
    show(tank, { windows });
    choose('', 'ability-known', inRule(0, 'Condition'));
    expect(rulesOf()?.[0]?.when).toEqual([{ kind: 'ability-known', value: 'bash' }]);
    expect(options(inRule(0, 'Value'))).toEqual(['bash', 'kick']);
    choose('', 'target-named', inRule(0, 'Condition'));
    expect(inRule<HTMLInputElement>(0, 'Name').placeholder).toBe('dragon');
    choose('', 'missing-affect', inRule(0, 'Condition'));
    expect(inRule<HTMLInputElement>(0, 'Name')).toMatchObject({
      placeholder: 'phantom clone or stone body',
      value: 'stone body',
    });
    choose('', 'i-am-tank', inRule(0, 'Condition'));
    expect(rulesOf()?.[0]?.when).toEqual([{ kind: 'i-am-tank', value: 1 }]);
    expect(rows()[0]?.textContent).toContain('yes');
    choose('', 'level-atleast', inRule(0, 'Condition'));
    typeInto(inRule(0, 'Value'), '77.5');
    expect(rulesOf()?.[0]?.when).toEqual([{ kind: 'level-atleast', value: 50 }]);
    typeInto(inRule(0, 'Value'), '-4');
    expect(rulesOf()?.[0]?.when).toEqual([{ kind: 'level-atleast', value: 0 }]);
  });

  it('gives a ninja its Phantom Clone recipe and shows a legacy Shadow Points condition with its hint', () => {
    const ninja: Profile = {
      ...newProfile('Shadow'),
      id: 'shadow',
      classes: ['Ninja'],
      autopilot: [{ ...kick, when: [{ kind: 'shadow-above', value: 40 }] }],
    };
    show(ninja);
    expect(windowText()).toContain(
      'For Phantom Clone, choose “my effect is absent”, enter “phantom clone” (or “phantomclone”), and send “phantomclone”. This checks your Ninja’s own clone while fighting.',
    );
    expect(windowText()).toContain('40% · Choose a Shadow Points count to replace this saved condition.');
    expect(options(inRule(0, 'Condition'))).toContain('Shadow Points above % (legacy) (saved)');
    expect(options(inRule(0, 'Condition'))).not.toContain('Shadow Points below % (legacy)');
    const recipe = control(
      'Add a disabled rule: level 27+, 40 Shadow Points and your Phantom Clone absent. Review it, then enable it when ready.',
    );
    expect(recipe.textContent).toBe('Add Phantom Clone rule');
    act(() => recipe.click());
    expect(rulesOf('shadow')?.[0]).toMatchObject({
      enabled: false,
      command: 'phantomclone',
      every: 2,
      when: [
        { kind: 'level-atleast', value: 27 },
        { kind: 'shadow-atleast', value: 40 },
        { kind: 'missing-affect', value: 'phantom clone' },
      ],
    });
    choose('', 'missing-affect', inRule(1, 'Condition'));
    expect(rulesOf('shadow')?.[1]?.when).toEqual([{ kind: 'missing-affect', value: 'phantom clone' }]);
  });

  it.each([
    ['Cleric', 'Add Merciful Judgment rule', 'last', "cast 'merciful judgment'"],
    ['Thief', 'Maintain Envenom', 'first', 'envenom'],
    ['Paladin', 'Rescue attacked party member', 'first', 'rescue $attacked'],
  ] as const)(
    'gives a %s profile the recipe %j, switched off, as its %s rule',
    (className, button, place, command) => {
      const profile: Profile = {
        ...newProfile(className),
        id: 'class',
        classes: [className],
        autopilot: [kick],
      };
      show(profile);
      click(button);
      const rules = rulesOf('class') ?? [];
      const added = place === 'first' ? rules[0] : rules.at(-1);
      expect(rules).toHaveLength(2);
      expect(added).toMatchObject({ enabled: false, command });
      expect(added?.id).not.toBe(kick.id);
    },
  );

  it('chooses the Mage school and the pause threshold', () => {
    const mage: Profile = { ...newProfile('Mage'), id: 'mage', autopilot: [] };
    show(mage);
    expect(options(control('Mage school'))).toEqual([
      'Auto · follow manual attunement',
      'Arcane',
      'Ice',
      'Fire',
      'Lightning',
    ]);
    expect(windowText()).toContain(
      'Choosing a school lets the rotation cast its starter spell to switch attunement.',
    );
    choose('Mage school', 'fire');
    expect(latest()?.profiles[1]?.magePreference).toBe('fire');
    for (const [typed, stored] of [
      ['95', 90],
      ['x', 0],
      ['33', 33],
    ] as const) {
      typeInto(control('Pause below percent'), typed);
      expect(latest()?.profiles[1]?.pauseBelow).toBe(stored);
    }
  });

  it('lets each character that runs the profile choose a group', () => {
    const onAutopilotGroup = vi.fn();
    show(tank, {
      onAutopilotGroup,
      autopilotCharacters: (id) =>
        id === 'tank'
          ? [{ id: 'w1', label: 'Aldric · Local', groups: ['Burst'], group: 'burst', auto: false }]
          : [],
    });
    const choice = control<HTMLSelectElement>('Autopilot group for Aldric · Local');
    expect(options(choice)).toEqual(['Ungrouped rules only', 'Burst']);
    expect(choice.value).toBe('Burst');
    expect(windowText()).toContain('Auto is off');
    choose('Autopilot group for Aldric · Local', '');
    expect(onAutopilotGroup).toHaveBeenLastCalledWith('w1', 'off');
    choose('Autopilot group for Aldric · Local', 'Burst');
    expect(onAutopilotGroup).toHaveBeenLastCalledWith('w1', 'Burst');
  });

  it('resets the rule filter when another profile is shown', () => {
    show();
    choose('Show rules', 'group:Burst');
    choose('Profile', 'everyone');
    choose('Profile', 'tank');
    expect(control<HTMLSelectElement>('Show rules').value).toBe('all');
    expect(controls('Rule enabled')).toHaveLength(2);
  });
});
