// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { checkDgScript } from '../dgChecker';
import { hostCommandNames } from '../dgWords';
import { compileGuided } from './compileGuided';
import { defaultGuidedStep, type GuidedStep } from './guidedKinds';
import { defaultGuidedModel, type GuidedModel } from './guidedModel';
import { validateGuided } from './validateGuided';

const say = (text = 'Hi'): GuidedStep => ({ kind: 'say', text });
const lightning = (patch: Partial<Extract<GuidedStep, { kind: 'weaponLightning' }>> = {}): GuidedStep => ({
  ...defaultGuidedStep('weaponLightning'),
  ...patch,
});
const model = (patch: Partial<GuidedModel> = {}): GuidedModel => ({
  ...defaultGuidedModel('mob'),
  actions: [say()],
  ...patch,
});
const weapon = (patch: Partial<GuidedModel> = {}): GuidedModel =>
  model({ ...defaultGuidedModel('obj'), event: 'fight', actions: [lightning()], ...patch });

describe('validation messages', () => {
  it.each<[string, GuidedModel, boolean, string[]]>([
    ['a complete script', model(), false, []],
    ['the default room script', defaultGuidedModel('room'), false, ['Step 1: type the message.']],
    [
      'a blank word where one is needed',
      model({ event: 'command', word: '  ' }),
      true,
      ['Type the word or phrase players will use.'],
    ],
    ['a blank word where none is needed', model({ event: 'greet' }), false, []],
    ['no steps', model({ actions: [] }), false, ['Add at least one thing for the script to do.']],
    [
      'steps without their fields',
      model({
        actions: [
          say('\n \n'),
          { kind: 'loadMob', vnum: 0 },
          { kind: 'loadObj', vnum: -1, to: 'here', who: '' },
          { kind: 'loadObj', vnum: 5, to: 'creature', who: ' ' },
          { kind: 'giveObj', vnum: 5, keyword: '' },
          { kind: 'cast', spell: '  ', level: 10 },
          { kind: 'custom', line: '\r\n' },
          { kind: 'purgeObj', keyword: '' },
          { kind: 'teleport', room: 0 },
          { kind: 'giveObj', vnum: 0, keyword: '' },
        ],
      }),
      false,
      [
        'Step 1: type the message.',
        'Step 2: choose the number of the creature.',
        'Step 3: choose the number of the item.',
        "Step 4: type a word from the creature's name, so the item goes to it.",
        "Step 5: type a word from the item's name, so the creature can hand it over.",
        'Step 6: type the spell name.',
        'Step 7: type the script line, or remove the step.',
        "Step 8: type a word from the item's name.",
        'Step 9: choose the room number.',
        'Step 10: choose the number of the item.',
        "Step 10: type a word from the item's name, so the creature can hand it over.",
      ],
    ],
    [
      'an otherwise step without its message',
      model({ minLevel: 5, otherwise: [say(), { kind: 'emote', text: '' }, { kind: 'loadMob', vnum: 0 }] }),
      false,
      ['Otherwise step 2: type the message.'],
    ],
    [
      'tests without their fields, items first',
      model({
        conditions: [
          { kind: 'hasSkill', name: 'bash', percent: 101 },
          { kind: 'hasItem', vnum: 0 },
          { kind: 'hasAffectFlag', flag: ' (%) ' },
          { kind: 'wearingItem', vnum: 3 },
          { kind: 'hasSkill', name: '\n', percent: 5 },
          { kind: 'carryingItem', vnum: -2 },
          { kind: 'hasSkill', name: 'kick', percent: 2.5 },
          { kind: 'lacksItem', vnum: 0 },
        ],
      }),
      false,
      [
        'Only if 2: choose the item.',
        'Only if 6: choose the item.',
        'Only if 8: choose the item.',
        'Only if 1: choose a skill and proficiency from 0 to 100.',
        'Only if 3: enter an affect flag.',
        'Only if 5: choose a skill and proficiency from 0 to 100.',
        'Only if 7: choose a skill and proficiency from 0 to 100.',
      ],
    ],
    [
      'levels the wrong way round',
      model({ minLevel: 20, maxLevel: 10 }),
      false,
      ['The lowest level is above the highest level.'],
    ],
    ['levels equal', model({ minLevel: 10, maxLevel: 10 }), false, []],
    [
      'an event number left empty',
      model({ numeric: Number.NaN }),
      false,
      ['Type a number in every number box.'],
    ],
    ['a level left empty', model({ maxLevel: Number.NaN }), false, ['Type a number in every number box.']],
    [
      'a step number left empty',
      model({ actions: [say(), { kind: 'wait', seconds: Number.POSITIVE_INFINITY }] }),
      false,
      ['Type a number in every number box.'],
    ],
    [
      'a test number left empty',
      model({ conditions: [{ kind: 'hours', from: 3, to: Number.NaN }] }),
      false,
      ['Type a number in every number box.'],
    ],
    [
      'every kind of problem in card order',
      model({
        event: 'speech',
        word: '',
        minLevel: 9,
        maxLevel: 1,
        conditions: [{ kind: 'hasItem', vnum: 0 }],
        actions: [say(''), lightning()],
        otherwise: [say('')],
      }),
      true,
      [
        'Weapon lightning needs the wielded combat-round event at 100%, so its cooldown counts every round. Set its firing chance in the lightning step.',
        'Type the word or phrase players will use.',
        'Step 1: type the message.',
        'Otherwise step 1: type the message.',
        'Only if 1: choose the item.',
        'The lowest level is above the highest level.',
      ],
    ],
  ])('%s', (_name, guided, wordRequired, problems) => {
    expect(validateGuided(guided, wordRequired)).toEqual(problems);
  });
});

describe('weapon lightning', () => {
  const eventMessage =
    'Weapon lightning needs the wielded combat-round event at 100%, so its cooldown counts every round. Set its firing chance in the lightning step.';
  const damage =
    'Lightning damage must be whole numbers from 1 to 500, with the maximum at least the minimum.';
  const chance = 'Lightning firing chance must be from 1 to 100%.';
  const cooldown = 'Lightning cooldown must be from 0 to 20 full rounds.';
  const messages = "Write both the wielder's lightning message and the room message.";

  it.each<[string, GuidedModel, string[]]>([
    ['the default strike on a wielded weapon', weapon(), []],
    [
      'the bounds themselves',
      weapon({ actions: [lightning({ minimum: 1, maximum: 500, chance: 100, cooldown: 0 })] }),
      [],
    ],
    ['another event', weapon({ event: 'get' }), [eventMessage]],
    ['an event chance below 100', weapon({ numeric: 99 }), [eventMessage]],
    [
      'two strikes and a wait, counting the otherwise steps',
      weapon({ minLevel: 1, otherwise: [lightning(), { kind: 'wait', seconds: 2 }] }),
      [
        'Use one lightning step per script; it includes its own firing chance, cooldown and messages.',
        'Keep weapon lightning immediate; remove Wait steps so the opponent cannot change before it fires.',
      ],
    ],
    ['damage of 0', weapon({ actions: [lightning({ minimum: 0 })] }), [damage]],
    ['damage above 500', weapon({ actions: [lightning({ maximum: 501 })] }), [damage]],
    ['a maximum below the minimum', weapon({ actions: [lightning({ minimum: 9, maximum: 8 })] }), [damage]],
    ['fractional damage', weapon({ actions: [lightning({ minimum: 1.5 })] }), [damage]],
    ['a chance of 0', weapon({ actions: [lightning({ chance: 0 })] }), [chance]],
    ['a chance above 100', weapon({ actions: [lightning({ chance: 101 })] }), [chance]],
    ['a cooldown of 21', weapon({ actions: [lightning({ cooldown: 21 })] }), [cooldown]],
    ['a negative cooldown', weapon({ actions: [lightning({ cooldown: -1 })] }), [cooldown]],
    ['a blank room message', weapon({ actions: [lightning({ roomMessage: ' \n' })] }), [messages]],
    ['a blank wielder message', weapon({ actions: [lightning({ wielderMessage: '' })] }), [messages]],
  ])('%s', (_name, guided, problems) => {
    expect(validateGuided(guided, false)).toEqual(problems);
  });
});

describe('models the checker would refuse are refused first, naming the field', () => {
  const percent = (where: string, field: string) =>
    `${where}: the ${field} has a % that starts no complete variable; write %% for a percent sign.`;

  it.each<[string, GuidedModel, string[]]>([
    [
      'a lone percent sign in a message',
      model({ actions: [say('50% off')] }),
      [percent('Step 1', 'message')],
    ],
    [
      'an unclosed variable in a message',
      model({ actions: [say('Hi %actor.name')] }),
      [percent('Step 1', 'message')],
    ],
    [
      'a lone percent sign in an otherwise message',
      model({ minLevel: 2, otherwise: [{ kind: 'room', text: '100%' }] }),
      [percent('Otherwise step 1', 'message')],
    ],
    [
      'a lone percent sign in a lightning message',
      weapon({ actions: [lightning({ roomMessage: 'Zap 5%' })] }),
      [percent('Step 1', 'room message')],
    ],
    [
      'a lone percent sign in a wielder message',
      weapon({ actions: [lightning({ wielderMessage: '% zap' })] }),
      [percent('Step 1', "wielder's message")],
    ],
    [
      'a spell of only single quotes',
      model({ actions: [{ kind: 'cast', spell: "''", level: 5 }] }),
      ['Step 1: type the spell name.'],
    ],
    [
      'a spell longer than 127 characters',
      model({ actions: [{ kind: 'cast', spell: 'a'.repeat(128), level: 5 }] }),
      ['Step 1: keep the spell name to 127 characters.'],
    ],
    [
      'a custom line longer than the game reads',
      model({ actions: [{ kind: 'custom', line: `log ${'x'.repeat(2045)}` }] }),
      ['Step 1: the script line it writes is longer than 2,048 characters; shorten its text.'],
    ],
    [
      'a message that makes too long a line',
      model({ minLevel: 1, otherwise: [say('é'.repeat(2045))] }),
      ['Otherwise step 1: the script line it writes is longer than 2,048 characters; shorten its text.'],
    ],
    [
      'a spell with a lone percent sign',
      model({ actions: [{ kind: 'cast', spell: 'fire%', level: 5 }] }),
      [percent('Step 1', 'spell name')],
    ],
    [
      'keywords of only punctuation',
      model({
        minLevel: 1,
        actions: [
          { kind: 'giveObj', vnum: 5, keyword: '"!"' },
          { kind: 'purgeObj', keyword: '...' },
          { kind: 'loadObj', vnum: 5, to: 'creature', who: '?' },
        ],
        otherwise: [{ kind: 'purgeObj', keyword: '#' }],
      }),
      [
        "Step 1: type a word from the item's name, so the creature can hand it over.",
        "Step 2: type a word from the item's name.",
        "Step 3: type a word from the creature's name, so the item goes to it.",
        "Otherwise step 1: type a word from the item's name.",
      ],
    ],
    [
      'tests with an unmatched parenthesis, quote or percent sign',
      model({
        conditions: [
          { kind: 'custom', test: '(%actor.level% > 2' },
          { kind: 'class', value: 'War%rior' },
          { kind: 'druidForm', form: 'bear)' },
          { kind: 'custom', test: '%arg% == "sword' },
        ],
      }),
      [1, 2, 3, 4].map(
        (n) =>
          `Only if ${n}: the test has an unmatched parenthesis, quote or %; write %% for a percent sign.`,
      ),
    ],
  ])('%s', (_name, guided, problems) => {
    expect(validateGuided(guided, false)).toEqual(problems);
    expect(checkDgScript(compileGuided(guided), hostCommandNames([]), 'mob').length).toBeGreaterThan(0);
  });

  it.each<[string, GuidedModel]>([
    ['a written percent sign', model({ actions: [say('100%% sure, %actor.name%')] })],
    [
      'a line of 2,048 characters',
      model({ actions: [{ kind: 'custom', line: `log ${'🐉'.repeat(2044)}` }] }),
    ],
    ['a spell of 127 characters', model({ actions: [{ kind: 'cast', spell: 'a'.repeat(127), level: 5 }] })],
    ['a spell with quotes around a name', model({ actions: [{ kind: 'cast', spell: "'armor'", level: 5 }] })],
    ['a keyword in quotation marks', model({ actions: [{ kind: 'purgeObj', keyword: '"chest"' }] })],
    [
      'a custom test with balanced parentheses',
      model({ conditions: [{ kind: 'custom', test: '(%actor.level% > 2) && %actor.is_pc%' }] }),
    ],
  ])('accepts %s, which the checker accepts', (_name, guided) => {
    expect(validateGuided(guided, false)).toEqual([]);
    expect(checkDgScript(compileGuided(guided), hostCommandNames([]), 'mob')).toEqual([]);
  });
});

describe('saving with no event to run on', () => {
  const noEvent =
    "The game's event list has no such event for this kind of script, so it would never run. Choose another event, or reopen the script once the game's event list loads.";

  it.each<[number | undefined, string[]]>([
    [0, [noEvent]],
    [64, []],
    [undefined, []],
  ])('event bits %s give %j', (bits, problems) => {
    expect(validateGuided(model(), false, bits)).toEqual(problems);
  });

  it('names the missing event before the cards’ own problems', () => {
    expect(validateGuided(model({ actions: [] }), false, 0)).toEqual([
      noEvent,
      'Add at least one thing for the script to do.',
    ]);
  });
});
