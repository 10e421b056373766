import { act } from 'react';
import { describe, expect, it } from 'vitest';
import { elementOf, pretendScrolled, typeInto } from '../../testing/testRender';
import { stockTriggers } from '../defaultProfiles';
import type { Profile } from '../profileRecords';
import { newProfile } from '../profileTransfer';
import type { ScriptRunner } from './profileWindowProps';
import {
  choose,
  click,
  control,
  controls,
  settle,
  showWindow,
  storeOf as storeWith,
  taken,
  TestRunner,
  setUpProfilesWindowPage,
  windowText,
} from '../../testing/profilesWindowTesting';

setUpProfilesWindowPage();

const everyone: Profile = { ...newProfile('Everyone'), id: 'everyone', triggers: stockTriggers() };
const tank: Profile = {
  ...newProfile('Tank'),
  id: 'tank',
  classes: ['Warrior'],
  triggers: [
    {
      id: 't1',
      name: 'Rescue',
      enabled: true,
      scope: 'all',
      group: 'combat',
      when: { kind: 'text', match: 'contains', pattern: 'screams in pain' },
      actions: [{ type: 'send', command: 'rescue', as: 'self' }],
    },
    {
      id: 't2',
      name: '',
      enabled: false,
      scope: 'all',
      when: { kind: 'tell' },
      actions: [],
    },
  ],
  aliases: [{ id: 'a1', word: 'hh', expansion: "cast 'heal'" }],
  variables: [{ name: 'target', value: 'goblin' }],
};

const storeOf = (profiles: Profile[] = [everyone, tank]) => storeWith(profiles);

function show(store = storeOf(), runner?: ScriptRunner) {
  showWindow(store, { luaRunner: runner });
}

const latest = () => taken.at(-1) ?? storeOf();
const latestProfile = (id = 'tank') => latest().profiles.find((profile) => profile.id === id);

describe('the triggers tab', () => {
  it('lists triggers with their summaries and opens a new one in the editor', () => {
    show();
    const text = windowText();
    expect(text).toContain('Rescue');
    expect(text).toContain('combat · When a line contains "screams in pain"');
    expect(text).toContain('Unnamed trigger');
    expect(text).toContain('When someone sends a tell');
    expect(controls('Tabs')).toEqual([]);
    expect([...document.querySelectorAll('[role="tab"]')].map((tab) => tab.textContent)).toEqual([
      'Triggers',
      'Aliases',
      'Variables',
      'Requests',
      'Autopilot',
      'Keys',
    ]);

    click('New trigger');
    expect(control<HTMLInputElement>('Trigger name').value).toBe('');
    typeInto(control('Trigger name'), 'Hungry');
    typeInto(control('Text to look for'), 'You are hungry');
    const added = latestProfile()?.triggers.at(-1);
    expect(added).toMatchObject({
      name: 'Hungry',
      enabled: true,
      scope: 'all',
      when: { kind: 'text', match: 'contains', pattern: 'You are hungry' },
      actions: [{ type: 'send', command: '', as: 'self' }],
    });
    click('Replace "hungry" with %1');
    expect(control<HTMLInputElement>('Text to look for').value).toBe('You are %1');
    click('Done');
    expect(windowText()).toContain('When a line contains "You are %1"');
  });

  it('moves triggers only in the whole list, and pauses a chosen group', () => {
    show();
    const up = () => controls('Move trigger up in execution order (All groups, no search)');
    expect(up().map((button) => (button as HTMLButtonElement).disabled)).toEqual([true, false]);
    act(() => up()[1].click());
    expect(latestProfile()?.triggers.map((trigger) => trigger.id)).toEqual(['t2', 't1']);

    typeInto(control('Search triggers'), 'resc');
    expect(up().map((button) => (button as HTMLButtonElement).disabled)).toEqual([true]);
    typeInto(control('Search triggers'), '');
    choose('Filter triggers by group', 'combat');
    click('Pause combat triggers');
    expect(latestProfile()?.pausedGroups?.triggers).toEqual(['combat']);
    expect(windowText()).toContain('combat · Group paused · When');
    expect(control('Resume combat triggers').textContent).toBe('Resume group');
  });

  it('offers the built-in triggers again in Everyone once one is deleted', () => {
    show();
    choose('Profile', 'everyone');
    expect(controls('Bring back the built-in triggers')).toEqual([]);
    act(() => controls('Delete this trigger')[0].click());
    expect(latestProfile('everyone')?.triggers).toHaveLength(3);
    click('Bring back the built-in triggers');
    expect(
      latestProfile('everyone')
        ?.triggers.map((trigger) => trigger.id)
        .sort(),
    ).toEqual(
      stockTriggers()
        .map((trigger) => trigger.id)
        .sort(),
    );
  });

  it('edits steps: a wait says its seconds, and Lua is offered only with advanced options', () => {
    show();
    act(() => controls('Edit')[0].click());
    const stepTypes = () =>
      [...control<HTMLSelectElement>('What to do').options].map((option) => option.value);
    expect(stepTypes()).not.toContain('lua');
    choose('What to do', 'wait');
    typeInto(control('Milliseconds to wait'), '1500');
    expect(windowText()).toContain('milliseconds (1.50 s), then carry on');
    expect(latestProfile()?.triggers[0].actions).toEqual([{ type: 'wait', ms: 1500 }]);
    click('Add a step after this step');
    expect(latestProfile()?.triggers[0].actions[1]).toEqual({ type: 'send', command: '', as: 'self' });
    act(() => control<HTMLInputElement>('Show advanced options (regular expressions, Lua)').click());
    expect(stepTypes()).toContain('lua');
  });

  it('refuses a pattern that could freeze the client with its sentence and keeps it in the editor', async () => {
    show();
    act(() => controls('Edit')[0].click());
    act(() => control<HTMLInputElement>('Show advanced options (regular expressions, Lua)').click());
    choose('How it matches', 'regex');
    await settle();
    typeInto(control('Text to look for'), '^(a+)+$');
    for (let wait = 0; wait < 100 && document.querySelector('[role="alert"]') === null; wait += 1)
      await settle();
    expect(document.querySelector('[role="alert"]')?.textContent).toMatch(
      /^The pattern of the trigger "Rescue" repeats parts that can take the same text/,
    );
    expect(control<HTMLInputElement>('Text to look for').value).toBe('^(a+)+$');
    expect(latestProfile()?.triggers[0].when).toEqual({
      kind: 'text',
      match: 'regex',
      pattern: 'screams in pain',
    });
    typeInto(control('Text to look for'), '^(\\w+) screams$');
    for (let wait = 0; wait < 100 && document.querySelector('[role="alert"]') !== null; wait += 1)
      await settle();
    expect(latestProfile()?.triggers[0].when).toMatchObject({ pattern: '^(\\w+) screams$' });
  }, 20_000);

  it('picks a recent line as the pattern', () => {
    show();
    act(() => controls('Edit')[0].click());
    click('Pick from recent lines');
    click('You are hungry.');
    expect(latestProfile()?.triggers[0].when).toEqual({
      kind: 'text',
      match: 'contains',
      pattern: 'You are hungry.',
    });
    expect(controls('Hide lines')).toEqual([]);
  });
});

describe('a long trigger list', () => {
  const kinds = ['goblin', 'orc', 'troll', 'wolf'];
  const many: Profile = {
    ...tank,
    triggers: Array.from({ length: 2000 }, (_, index) => ({
      id: `m${index}`,
      name: `${kinds[index % 4]} ${index}`,
      enabled: index % 3 !== 0,
      scope: 'all' as const,
      when: { kind: 'text' as const, match: 'contains' as const, pattern: `line ${index} appears` },
      actions: [],
    })),
  };
  const enableBoxes = () => [
    ...document.querySelectorAll<HTMLInputElement>('.trigger-rows input[type="checkbox"]'),
  ];
  /** Clicks the button showing `text` in the row of the trigger named `name`. */
  const clickInRow = (name: string, text: string) =>
    act(() =>
      [...(control(`Enable ${name}`).closest('li')?.querySelectorAll('button') ?? [])]
        .find((button) => button.textContent === text)
        ?.click(),
    );
  const disabledIds = () =>
    latestProfile()
      ?.triggers.filter((trigger) => !trigger.enabled)
      .map((trigger) => trigger.id);

  it('lays out a screenful and brings a far trigger into view when scrolled, acting on that trigger', () => {
    show(storeOf([everyone, many]));
    expect(enableBoxes().length).toBeLessThan(40);
    expect(controls('Enable troll 1994')).toEqual([]);
    pretendScrolled(elementOf('.trigger-rows'), 1985 * 54);
    const far = control<HTMLInputElement>('Enable troll 1994');
    expect(far.checked).toBe(true);
    act(() => far.click());
    const before = many.triggers.filter((trigger) => !trigger.enabled).map((trigger) => trigger.id);
    expect(disabledIds()).toEqual(
      [...before, 'm1994'].sort((a, b) => Number(a.slice(1)) - Number(b.slice(1))),
    );
    clickInRow('troll 1994', '✕');
    expect(latestProfile()?.triggers).toHaveLength(1999);
    expect(latestProfile()?.triggers.some((trigger) => trigger.id === 'm1994')).toBe(false);
  });

  it('keeps each shown row on its own trigger as the search narrows the list', () => {
    show(storeOf([everyone, many]));
    typeInto(control('Search triggers'), 'goblin 1');
    const boxes = enableBoxes();
    expect(boxes.length).toBeGreaterThan(5);
    for (const box of boxes) {
      const index = Number(/^Enable goblin (\d+)$/.exec(box.getAttribute('aria-label') ?? '')?.[1]);
      expect(String(index).startsWith('1')).toBe(true);
      expect(box.checked).toBe(index % 3 !== 0);
    }
    const third = boxes[2].getAttribute('aria-label')?.slice('Enable '.length) ?? '';
    clickInRow(third, 'Edit');
    expect(control<HTMLInputElement>('Trigger name').value).toBe(third);
    click('Done');
    typeInto(control('Search triggers'), 'nobody has this');
    expect(windowText()).toContain('No triggers match this view.');
    expect(enableBoxes()).toEqual([]);
  });
});

describe('the profile bar', () => {
  it('is shown once above each tab but Keys, and not while a trigger is edited', () => {
    show();
    const bars = () => document.querySelectorAll('.profile-bar').length;
    const counts = [bars()];
    for (const step of ['Variables', 'Triggers', 'New trigger', 'Done', 'Scripts', 'Keys', 'Aliases'])
      if (controls(step).length > 0) {
        click(step);
        counts.push(bars());
      }
    expect(counts).toEqual([1, 1, 1, 0, 1, 0, 1]);
  });

  it('refuses a malformed paste with its sentence and changes nothing', async () => {
    show();
    click('Import');
    expect((control('Add this profile') as HTMLButtonElement).disabled).toBe(true);
    for (const [text, sentence] of [
      ['null', 'That is not an exported profile.'],
      ['{"varnholtProfile": 2, "profile": {}}', 'That is not an exported profile.'],
      ['{"varnholtProfile": 1, "prof', 'That text could not be read. Paste the whole export.'],
    ]) {
      typeInto(control('Profile to import'), text);
      click('Add this profile');
      await settle();
      expect(document.querySelector('.profile-bar [role="status"]')?.textContent).toBe(sentence);
    }
    expect(taken).toEqual([]);
  });

  it('exports a profile and imports it back as a new one that is shown', async () => {
    show();
    click('Export');
    const text = control<HTMLTextAreaElement>('Exported profile').value;
    expect(JSON.parse(text)).toEqual({ varnholtProfile: 1, profile: tank });
    click('Import');
    typeInto(control('Profile to import'), text);
    click('Add this profile');
    await settle();
    const profiles = latest().profiles;
    expect(profiles).toHaveLength(3);
    const imported = profiles[2];
    expect(imported.name).toBe('Tank');
    expect(imported.id).not.toBe('tank');
    expect(imported.triggers.map((trigger) => trigger.name)).toEqual(['Rescue', '']);
    expect(control<HTMLSelectElement>('Profile').value).toBe(imported.id);
  });

  it('confirms a delete with everything that goes, and never offers deleting Everyone', () => {
    show();
    click('Delete…');
    expect(elementOf('[role="alertdialog"]').textContent).toContain('Delete the Tank profile?');
    expect(elementOf('[role="alertdialog"]').textContent).toContain(
      'Its 2 triggers, 1 alias, 0 requests, 0 autopilot rules, 0 Lua scripts and 1 variable are deleted with it.',
    );
    click('Delete this profile');
    expect(latest().profiles.map((profile) => profile.id)).toEqual(['everyone']);
    expect(control<HTMLSelectElement>('Profile').value).toBe('everyone');
    expect(controls('Delete…')).toEqual([]);
    expect(windowText()).toContain('Everyone runs in every window, alongside the window’s own profile.');
  });

  it('copies, renames, gives classes and assigns windows', () => {
    show();
    click('Copy');
    expect(control<HTMLInputElement>('Profile name').value).toBe('Tank copy');
    typeInto(control('Profile name'), 'Guard');
    click('Paladin');
    const copy = latest().profiles[2];
    expect(copy).toMatchObject({ name: 'Guard', classes: ['Paladin'] });
    expect(windowText()).toContain('from its class');
    choose('Profile for Aldric', copy.id);
    expect(latest().assigned).toEqual({ aldric: copy.id });
    expect(control("Go back to the profile for this character's class").textContent).toBe('Use its class');
    click("Go back to the profile for this character's class");
    expect(latest().assigned).toEqual({});
  });
});

describe('the guide boxes', () => {
  const boxes = () =>
    [...document.querySelectorAll('.guide-topic-box > summary')].map((box) => box.textContent);

  it.each([
    ['Triggers', ['Trigger examples and reference']],
    ['Aliases', ['Alias examples and reference']],
    ['Autopilot', ['Bard and Mage group walkthrough', 'Healing, rescue and targeting examples']],
    ['Variables', []],
  ])('the %s tab shows %j', (tab, labels) => {
    show();
    click(tab);
    expect(boxes()).toEqual(labels);
  });

  it('the trigger editor adds the Lua box only with advanced options', () => {
    show();
    act(() => controls('Edit')[0].click());
    expect(boxes()).toEqual(['Trigger examples and reference']);
    act(() => control<HTMLInputElement>('Show advanced options (regular expressions, Lua)').click());
    expect(boxes()).toEqual(['Trigger examples and reference', 'Writing a Lua script']);
  });
});

describe('the other tabs', () => {
  it('keeps an invalid variable in the editor with its problem and stores it once valid', () => {
    show();
    click('Variables');
    click('New variable');
    const names = () => controls('Variable name') as HTMLInputElement[];
    typeInto(names()[1], '9lives');
    expect(names()[1].getAttribute('aria-invalid')).toBe('true');
    expect(windowText()).toContain('Start with a letter and use up to 40 letters, digits or underscores.');
    expect(latestProfile()?.variables).toEqual([{ name: 'target', value: 'goblin' }]);
    typeInto(names()[1], 'TARGET');
    expect(windowText()).toContain('That name is already in use.');
    typeInto(names()[1], 'lives');
    typeInto((controls('Starting value') as HTMLInputElement[])[1], '9');
    expect(latestProfile()?.variables).toEqual([
      { name: 'target', value: 'goblin' },
      { name: 'lives', value: '9' },
    ]);
    expect(windowText()).toContain('${var.lives}');
  });

  it('binds the first bindable key pressed and ignores plain letters', () => {
    show();
    click('Keys');
    expect(document.querySelector('.profile-bar')).toBeNull();
    click('New key');
    const capture = elementOf('.key-capture');
    expect(capture.textContent).toBe('Click, then press a key');
    act(() => capture.click());
    expect(capture.textContent).toBe('Press a key (F-key, numpad, or with Ctrl/Alt)…');
    const press = (key: string, code: string) => {
      const event = new KeyboardEvent('keydown', { key, code, bubbles: true, cancelable: true });
      act(() => capture.dispatchEvent(event));
      return event.defaultPrevented;
    };
    expect(press('a', 'KeyA')).toBe(true);
    expect(latest().keys[0].combo).toBe('');
    press('F5', 'F5');
    expect(latest().keys[0]).toMatchObject({ combo: 'F5', actor: 'focused' });
    expect(capture.textContent).toBe('F5');
    expect(press('F6', 'F6')).toBe(false);
  });

  it('turns a pasted star route over a whole alias expansion into its commands', () => {
    show();
    click('Aliases');
    const box = control<HTMLTextAreaElement>('What it types');
    box.setSelectionRange(0, box.value.length);
    const paste = new Event('paste', { bubbles: true, cancelable: true });
    Object.assign(paste, { clipboardData: { getData: () => 'n*e*open north' } });
    act(() => box.dispatchEvent(paste));
    expect(latestProfile()?.aliases[0].expansion).toBe('n;e;open north');
    typeInto(control('Alias word'), 'g o');
    expect(latestProfile()?.aliases[0].word).toBe('go');
  });

  it('saves a script and tests it with the runner, showing what it would send', () => {
    const runner = new TestRunner();
    show(storeOf(), runner);
    click('Scripts');
    expect(control<HTMLTextAreaElement>('Script source').value).toBe('echo("Hello, " .. name)');
    typeInto(control('Script name'), '2bad');
    expect(windowText()).toContain('Start with a letter and use letters, digits, underscores or hyphens.');
    expect((control('Save script') as HTMLButtonElement).disabled).toBe(true);
    typeInto(control('Script name'), 'greet');
    click('Save script');
    expect(latestProfile()?.scripts).toEqual([
      expect.objectContaining({ name: 'greet', code: 'echo("Hello, " .. name)' }),
    ]);
    expect(windowText()).toContain('#script greet');

    click('Test script');
    expect(runner.runs).toHaveLength(1);
    expect(windowText()).toContain('Stop all scripts (1)');
    act(() => runner.runs[0].send('bow'));
    act(() => runner.runs[0].finish({ status: 'finished' }));
    expect(control('Test output').textContent).toBe('Would send: bow');
    expect(windowText()).toContain('Test finished.');
  });
});
