import { act, useState } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { elementOf, renderInPage, typeInto, type Rendered } from '../../../testing/testRender';
import type { PrototypeKind } from '../../../session/builder/prototypeRequests';
import { checkDgScript } from '../dgChecker';
import { hostCommandNames } from '../dgWords';
import { GuidedEditor, type GuidedEditorProps } from './GuidedEditor';
import type { GuidedCatalogEvent } from './GuidedEventCard';
import {
  defaultGuidedCondition,
  defaultGuidedStep,
  guidedConditionChoices,
  guidedStepChoices,
  stepFields,
  type GuidedStepKind,
} from './guidedKinds';
import { guidedEvents } from './guidedEvents';
import { changeGuidedEvent, defaultGuidedModel, type GuidedModel } from './guidedModel';
import { parseGuidedHeader } from './guidedHeader';
import { compileGuided } from './compileGuided';

let rendered: Rendered | undefined;
let model: GuidedModel;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const rows = {
  zone: 12,
  objects: [[1201, 'a rusty lever']] as const,
  mobiles: [[1210, 'a gate guard']] as const,
};

function show(host: PrototypeKind, start: GuidedModel, extra: Partial<GuidedEditorProps> = {}) {
  model = start;
  function Host() {
    const [value, setValue] = useState(start);
    return (
      <GuidedEditor
        host={host}
        model={value}
        onChange={(changed) => {
          model = changed;
          setValue(changed);
        }}
        events={[]}
        fields={[]}
        rows={rows}
        {...extra}
      />
    );
  }
  rendered = renderInPage(<Host />);
}

const hints = () => [...document.querySelectorAll('.form-hint')].map((hint) => hint.textContent);
const problems = () => [...document.querySelectorAll('.guided-problems li')].map((item) => item.textContent);
const button = (name: string) => {
  const found = [...document.querySelectorAll('button')].find(
    (candidate) => candidate.getAttribute('aria-label') === name || candidate.textContent === name,
  );
  if (!found) throw new Error(`No button ${name}.`);
  return found;
};
const click = (name: string) => act(() => button(name).click());
const choose = (label: string, value: string) =>
  act(() => {
    const select = elementOf<HTMLSelectElement>(`select[aria-label="${label}"]`);
    select.value = value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
const field = (label: string) => {
  const found = [...document.querySelectorAll('label.form-field')].find(
    (candidate) => candidate.querySelector('.form-field__label')?.textContent === label,
  );
  const input = found?.querySelector('input');
  if (!input) throw new Error(`No field ${label}.`);
  return input;
};

describe('the "When…" card', () => {
  const catalog: GuidedCatalogEvent[] = [
    { host: 0, name: 'greet', description: 'A player arrives.' },
    { host: 0, name: 'bribe', description: 'Coins.' },
    { host: 0, name: 'act', description: 'Sees an action.' },
    { host: 0, name: 'global', description: 'Runs everywhere.' },
    { host: 2, name: 'enter', description: 'Walks in.' },
  ];

  it('offers the host’s guided events the game lists, and its other events by name under "More events"', () => {
    show('mob', defaultGuidedModel('mob'), { events: catalog });
    const events = [...document.querySelectorAll('.guided-event__label')].map((label) => label.textContent);
    expect(events).toEqual(['a player it can see arrives', 'it is given coins']);
    const more = [...document.querySelectorAll('.guided-more option')].map((option) => option.textContent);
    expect(more).toEqual(['Pick another event…', 'act: Sees an action.']);
    click('it is given coinsRuns when a player gives at least the coins you set.');
    expect(model).toMatchObject({ event: 'bribe', numeric: 100 });
    act(() => {
      const select = elementOf<HTMLSelectElement>('.guided-more select');
      select.value = 'act';
      select.dispatchEvent(new Event('change', { bubbles: true }));
    });
    expect(model.event).toBe('act');
  });

  it('offers every guided event of the host while the game has sent no catalog', () => {
    show('room', defaultGuidedModel('room'));
    expect(document.querySelectorAll('.guided-event')).toHaveLength(9);
    expect(elementOf('.guided-event[aria-pressed="true"] .guided-event__label').textContent).toBe(
      'a player enters the room',
    );
  });

  it.each([
    ['mob', 'bribe', 100, ['At least this many coins'], []],
    ['room', 'time', 12, ['Game hour (0-23)'], []],
    ['room', 'weather', 0, [], ['Runs when the zone weather changes.']],
    ['mob', 'hitprcnt', 50, ['Health threshold (%)'], ['Runs while its health is below 50%.']],
    ['room', 'enter', 100, ['Chance it runs (%)'], ['Every time.']],
    ['room', 'random', 30, ['Chance it runs (%)'], ['About 30 times in 100.']],
    [
      'room',
      'command',
      100,
      ['The word they type', 'Chance it runs (%)'],
      ['Players type this in the room. The game won\'t also say "Huh?".', 'Every time.'],
    ],
    [
      'mob',
      'speech',
      100,
      ['The word or phrase they say', 'Chance it runs (%)'],
      ['Matches when said anywhere in a sentence.', 'Every time.'],
    ],
  ] as const)('on %s %s shows its word and number fields', (host, event, numeric, fieldLabels, texts) => {
    show(host, { ...changeGuidedEvent(defaultGuidedModel(host), event), numeric });
    const card = elementOf('.guided-card');
    const inCard = (selector: string) =>
      [...card.querySelectorAll(selector)].map((found) => found.textContent);
    expect(inCard('.form-field__label')).toEqual(fieldLabels);
    expect(inCard('.form-grid .form-hint')).toEqual(texts);
  });

  it('explains an event without a player', () => {
    show('room', changeGuidedEvent(defaultGuidedModel('room'), 'reset'));
    expect(elementOf('.guided-note').textContent).toMatch(/^This event has no player actor\./);
  });
});

describe('the "Only if…" card', () => {
  it('adds tests joined by "and", resets a row when its kind changes, and removes it', () => {
    show('mob', defaultGuidedModel('mob'));
    choose('Add a test', 'hasSkill');
    choose('Add a test', 'hours');
    expect(model.conditions).toEqual([
      { kind: 'hasSkill', name: 'war stomp', percent: 1 },
      { kind: 'hours', from: 20, to: 5 },
    ]);
    expect(document.querySelectorAll('.guided-row__and')).toHaveLength(1);
    expect(hints()).toContain('Wraps past midnight (night time).');
    typeInto(field('Skill or spell'), 'kick');
    choose('Test 1', 'goldAtLeast');
    expect(model.conditions?.[0]).toEqual({ kind: 'goldAtLeast', amount: 100 });
    click('Remove test 1');
    expect(model.conditions).toEqual([{ kind: 'hours', from: 20, to: 5 }]);
  });

  it.each([
    ['obj', 'fight', 'Player wielders only', true],
    ['obj', 'get', "Players only (creatures walking around don't set it off)", true],
    ['mob', 'greet', "Players only (creatures walking around don't set it off)", false],
  ] as const)(
    'names the players-only check for %s %s, and offers the item tests only on objects',
    (host, event, label, gear) => {
      show(host, changeGuidedEvent(defaultGuidedModel(host), event));
      expect(elementOf('.form-check span').textContent).toBe(label);
      const tests = [...document.querySelectorAll('select[aria-label="Add a test"] option')].map(
        (o) => o.textContent,
      );
      expect(tests.includes('this item is Forged gear')).toBe(gear);
    },
  );

  it('takes an empty level as any level and shows the otherwise card only while a limit or a test exists', () => {
    show('room', defaultGuidedModel('room'));
    expect(document.body.textContent).not.toContain('Otherwise…');
    typeInto(field('Lowest level'), '10');
    expect(model.minLevel).toBe(10);
    expect(document.body.textContent).toContain('Otherwise…');
    expect(hints()).toContain('For example, tell them "You must be level 10 to pull the lever."');
    typeInto(field('Lowest level'), '');
    expect(model.minLevel).toBeNull();
    expect(document.body.textContent).not.toContain('Otherwise…');
  });
});

describe('the steps', () => {
  it('adds, moves, changes and removes steps, and adds otherwise steps of their own', () => {
    show('mob', { ...defaultGuidedModel('mob'), minLevel: 5 });
    choose('Add a step', 'wait');
    choose('Add a step', 'heal');
    click('Move step 3 up');
    expect(model.actions.map((step) => step.kind)).toEqual(['say', 'heal', 'wait']);
    choose('Step 1', 'emote');
    expect(model.actions[0]).toEqual({ kind: 'emote', text: '' });
    click('Remove step 2');
    expect(model.actions.map((step) => step.kind)).toEqual(['emote', 'wait']);
    choose('Add an otherwise step', 'tell');
    expect(model.otherwise).toEqual([{ kind: 'tell', text: '' }]);
    expect(button('Move step 1 up').disabled).toBe(true);
    expect(button('Move step 2 down').disabled).toBe(true);
  });

  const fieldsOf: Record<GuidedStepKind, string[]> = {
    tell: ['Message'],
    room: ['Message'],
    others: ['Message'],
    say: ['What it says'],
    emote: ['What it does'],
    loadObj: ['Item', 'Put it'],
    giveObj: ['Item', 'A word from its name'],
    loadMob: ['Creature'],
    wait: ['Seconds'],
    heal: ['Hit points'],
    hurt: ['Hit points'],
    cast: ['Spell', 'Caster level'],
    weaponLightning: [
      'Minimum damage',
      'Maximum damage',
      'Lightning chance (%)',
      'Full rounds to skip after firing',
      'Message to the wielder',
      'Message to everyone else',
    ],
    zoneEcho: ['Message for the whole zone'],
    door: ['Door', 'Do'],
    purgeObj: ["A word from the item's name"],
    teleport: ['Room number'],
    markDone: ['Remember as'],
    log: ['Note (only builders see it, under Runtime errors)'],
    custom: ['Script line'],
  };

  it.each(Object.keys(stepFields) as GuidedStepKind[])('shows the fields of a %s step', (kind) => {
    show('obj', {
      ...changeGuidedEvent(defaultGuidedModel('obj'), 'fight'),
      actions: [defaultGuidedStep(kind)],
    });
    const step = elementOf('.guided-card:nth-of-type(3) .guided-row__fields');
    const shown = [...step.querySelectorAll('.form-field__label, .prototype-picker label')].map(
      (l) => l.textContent,
    );
    expect(shown.filter((label) => label !== '')).toEqual(fieldsOf[kind]);
  });

  it.each([
    [
      'here',
      'mob',
      ['Item', 'Put it'],
      'The creature carries it. To have it hand the item over with a give, use "The creature hands the player an item" instead.',
    ],
    ['here', 'room', ['Item', 'Put it'], 'It appears on the ground for anyone to take.'],
    [
      'creature',
      'room',
      ['Item', 'Put it', "A word from the creature's name"],
      "If they can't carry it (too heavy, hands full, or not something you can pick up), it lands at their feet.",
    ],
  ] as const)('explains loading an item %s on a %s', (to, host, fieldLabels, hint) => {
    show(host, { ...defaultGuidedModel(host), actions: [{ ...defaultGuidedStep('loadObj'), to }] });
    const step = elementOf('.guided-card:nth-of-type(3) .guided-row__fields');
    expect(step.querySelector('.form-hint')?.textContent).toBe(hint);
    expect(
      [...step.querySelectorAll('.form-field__label, .prototype-picker label')]
        .map((l) => l.textContent)
        .filter(Boolean),
    ).toEqual(fieldLabels);
  });

  it('inserts a variable chip at the caret of its field', () => {
    show('mob', changeGuidedEvent(defaultGuidedModel('mob'), 'bribe'));
    const text = field('What it says');
    typeInto(text, 'Thanks  !');
    act(() => text.setSelectionRange(7, 7));
    const chips = [...elementOf('.guided-text__chips').querySelectorAll('button')].map(
      (chip) => chip.textContent,
    );
    expect(chips).toEqual([
      "player's name",
      "player's level",
      "player's class",
      "player's hit points",
      "player's coins",
      "this creature's name",
      'room name',
      'game hour',
      'random 1-6',
      'coins given',
    ]);
    click('coins given');
    expect(model.actions[0]).toEqual({ kind: 'say', text: 'Thanks %amount% !' });
  });

  it('lets the variable browser insert into the text field last focused', () => {
    show('room', defaultGuidedModel('room'), {
      fields: [{ name: 'actor.name', hosts: 4, description: 'Name.' }],
    });
    act(() => field('Message').focus());
    click('Insert %actor.name%');
    expect(model.actions[0]).toEqual({ kind: 'tell', text: '%actor.name%' });
  });
});

describe('the editor as a whole', () => {
  it('lists the model’s own problems, or the ones it is given', () => {
    show('room', defaultGuidedModel('room'));
    expect(problems()).toEqual(['Step 1: type the message.']);
    rendered?.unmount();
    show('room', defaultGuidedModel('room'), {
      problems: ['Give the script a name.', 'Step 1: type the message.'],
    });
    expect(problems()).toEqual(['Give the script a name.', 'Step 1: type the message.']);
  });

  it('shows the code it writes and follows every edit', () => {
    show('room', defaultGuidedModel('room'));
    typeInto(field('Message'), 'Welcome.');
    expect(elementOf('.guided-code pre').textContent).toBe(compileGuided(model));
    expect(elementOf('.guided-code pre').textContent).toContain('  send %actor.name% Welcome.\n');
  });

  it('is read-only while disabled', () => {
    show('room', defaultGuidedModel('room'), { disabled: true });
    expect(elementOf<HTMLFieldSetElement>('fieldset.guided-editor').disabled).toBe(true);
  });
});

describe('every event, test and step kind the cards offer', () => {
  const commands = (host: PrototypeKind) => hostCommandNames([], host);
  it.each(['mob', 'obj', 'room'] as const)(
    'compiles on %s to a script the checker passes and that reopens as the same model',
    (host) => {
      // Every test of the host's menu at once, so each kind's compiled test meets the checker too.
      const conditions = guidedConditionChoices(host).map((kind) => defaultGuidedCondition(kind));
      for (const { name: event } of guidedEvents[host]) {
        for (const kind of guidedStepChoices(host, event)) {
          const step = { ...defaultGuidedStep(kind), ...filled[kind] } as ReturnType<
            typeof defaultGuidedStep
          >;
          const guided: GuidedModel = {
            ...changeGuidedEvent(defaultGuidedModel(host), event),
            word: 'pull lever',
            minLevel: 3,
            conditions,
            actions: [step],
            otherwise: [defaultGuidedStep('log')],
          };
          const source = compileGuided(guided);
          expect(parseGuidedHeader(source)).toEqual(guided);
          const refused = checkDgScript(source, commands(host), host);
          expect(refused, `${host} ${event} ${kind}`).toEqual([]);
        }
      }
    },
  );
});

/** Steps with their fields filled in as a builder would. */
const filled: Partial<Record<GuidedStepKind, Record<string, string | number>>> = {
  tell: { text: 'Hello.' },
  room: { text: 'Hello.' },
  others: { text: 'Hello.' },
  say: { text: 'Hello.' },
  emote: { text: 'waves.' },
  loadObj: { vnum: 1201 },
  giveObj: { vnum: 1201, keyword: 'lever' },
  loadMob: { vnum: 1210 },
  zoneEcho: { text: 'A horn.' },
  purgeObj: { keyword: 'chest' },
  teleport: { room: 3001 },
  log: { text: 'pulled' },
  custom: { line: 'echo The bells toll.' },
};

beforeEach(() => {
  model = defaultGuidedModel('room');
});
