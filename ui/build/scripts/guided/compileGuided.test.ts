// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { compileGuided, guidedFlagName, guidedStepLines, guidedTest, guidedWord } from './compileGuided';
import {
  defaultGuidedCondition,
  defaultGuidedStep,
  type GuidedCondition,
  type GuidedStep,
} from './guidedKinds';
import { defaultGuidedModel, type GuidedModel } from './guidedModel';

const loneSurrogate = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/;
const bodyOf = (text: string) => text.split('\n').filter((line) => !line.startsWith('* guided'));
const model = (patch: Partial<GuidedModel>): GuidedModel => ({ ...defaultGuidedModel('mob'), ...patch });

describe('compiled tests', () => {
  it.each<[GuidedCondition, string]>([
    [defaultGuidedCondition('class'), '%actor.class% == Warrior'],
    [{ kind: 'class', value: '  Bard ' }, '%actor.class% == Bard'],
    [{ kind: 'class', value: '   ' }, '%actor.class% == Warrior'],
    [{ kind: 'hasItem', vnum: 3001 }, '%actor.has_item(3001)%'],
    [{ kind: 'lacksItem', vnum: 3001 }, '!%actor.has_item(3001)%'],
    [{ kind: 'wearingItem', vnum: 12 }, '%actor.wearing(12)%'],
    [{ kind: 'carryingItem', vnum: 12 }, '%actor.carrying(12)%'],
    [defaultGuidedCondition('neutral'), '%actor.is_neutral%'],
    [defaultGuidedCondition('good'), '%actor.is_good%'],
    [defaultGuidedCondition('evil'), '%actor.is_evil%'],
    [defaultGuidedCondition('hasAffectFlag'), '%actor.aff_flagged(SANCT)%'],
    [{ kind: 'hasAffectFlag', flag: ' (IN%VIS)\n ' }, '%actor.aff_flagged(INVIS)%'],
    [defaultGuidedCondition('hasSkill'), '%actor.skill(war stomp)% >= 1'],
    [{ kind: 'hasSkill', name: 'bash', percent: 140 }, '%actor.skill(bash)% >= 100'],
    [{ kind: 'hasSkill', name: 'bash', percent: -3 }, '%actor.skill(bash)% >= 0'],
    [{ kind: 'hasSkill', name: 'bash', percent: 49.6 }, '%actor.skill(bash)% >= 50'],
    [{ kind: 'druidForm', form: ' ca\nt ' }, '%actor.form% == cat'],
    [defaultGuidedCondition('bardPlaying'), '%actor.is_playing%'],
    [defaultGuidedCondition('isForged'), '%self.is_forged%'],
    [defaultGuidedCondition('isMythic'), '%self.is_mythic%'],
    [defaultGuidedCondition('grouped'), '%actor.is_grouped%'],
    [defaultGuidedCondition('alone'), '!%actor.is_grouped%'],
    [{ kind: 'groupAtLeast', count: 0 }, '%actor.group_here% >= 1'],
    [defaultGuidedCondition('isTank'), '%actor.is_tank%'],
    [{ kind: 'goldAtLeast', amount: -5 }, '%actor.gold% >= 0'],
    [{ kind: 'hpBelow', percent: 0 }, '%actor.hitpct% < 1'],
    [{ kind: 'hpBelow', percent: 250 }, '%actor.hitpct% < 100'],
    [{ kind: 'hours', from: 6, to: 18 }, '%time.hour% >= 6 && %time.hour% <= 18'],
    [{ kind: 'hours', from: 20, to: 5 }, '%time.hour% >= 20 || %time.hour% <= 5'],
    [{ kind: 'hours', from: -4, to: 30 }, '%time.hour% >= 0 && %time.hour% <= 23'],
    [defaultGuidedCondition('firstTime'), '%quest.done% != 1'],
    [{ kind: 'firstTime', flag: ' pulled lever! ' }, '%quest.pulled_lever_% != 1'],
    [defaultGuidedCondition('custom'), '%actor.level% >= 10'],
    [
      { kind: 'custom', test: '%arg% /= sword\r\n&& %actor.level% > 2' },
      '%arg% /= sword && %actor.level% > 2',
    ],
    [{ kind: 'custom', test: ' \n ' }, '1'],
  ])('%o tests %s', (condition, test) => {
    expect(guidedTest(condition)).toBe(test);
  });
});

describe('compiled steps', () => {
  it.each<[GuidedStep, string[]]>([
    [{ kind: 'tell', text: 'The ground\r\n\r\nrumbles. ' }, ['send %actor.name% The ground rumbles.']],
    [{ kind: 'room', text: 'A cold wind.' }, ['echo A cold wind.']],
    [{ kind: 'others', text: 'looks around' }, ['echoaround %actor.name% looks around']],
    [{ kind: 'say', text: 'Welcome!' }, ['say Welcome!']],
    [{ kind: 'emote', text: 'bows deeply.' }, ['emote bows deeply.']],
    [{ kind: 'loadObj', vnum: 3010, to: 'here', who: 'guard' }, ['load obj 3010']],
    [{ kind: 'loadObj', vnum: 3010, to: 'player', who: '' }, ['load obj 3010 %actor.name%']],
    [
      { kind: 'loadObj', vnum: 3010, to: 'creature', who: ' city-guard, captain' },
      ['load obj 3010 city-guard'],
    ],
    [{ kind: 'giveObj', vnum: 3011, keyword: 'sword" long' }, ['load obj 3011', 'give sword %actor.name%']],
    [{ kind: 'loadMob', vnum: 3060 }, ['load mob 3060']],
    [{ kind: 'wait', seconds: 0.2 }, ['wait 1 s']],
    [{ kind: 'wait', seconds: 4.6 }, ['wait 5 s']],
    [{ kind: 'heal', amount: -20 }, ['damage %actor.name% -20']],
    [{ kind: 'hurt', amount: -7.4 }, ['damage %actor.name% 7']],
    [
      { kind: 'cast', spell: "cure 'light' wounds", level: 50 },
      ['castlevel 39', "dg_cast 'cure light wounds' %actor.id%"],
    ],
    [{ kind: 'cast', spell: 'armor', level: 0 }, ['castlevel 1', "dg_cast 'armor' %actor.id%"]],
    [{ kind: 'zoneEcho', text: 'A horn sounds.' }, ['zoneecho %room.vnum% A horn sounds.']],
    [{ kind: 'door', direction: 'up', action: 'unlock' }, ['door up unlock']],
    [{ kind: 'purgeObj', keyword: 'chest box' }, ['purge chest']],
    [{ kind: 'teleport', room: -3 }, ['teleport %actor.name% 0']],
    [{ kind: 'markDone', flag: '' }, ['persist done 1']],
    [{ kind: 'log', text: 'lever pulled' }, ['log lever pulled']],
    [{ kind: 'custom', line: ' zoneecho The bells toll.\n' }, ['zoneecho The bells toll.']],
  ])('%o compiles', (step, lines) => {
    expect(guidedStepLines(step)).toEqual(lines);
  });

  it('writes the lightning strike with its own cooldown and messages', () => {
    expect(guidedStepLines({ ...defaultGuidedStep('weaponLightning'), minimum: 6, maximum: 14 })).toEqual([
      'if %weapon_lightning_cooldown% > 0',
      '  eval weapon_lightning_cooldown %weapon_lightning_cooldown% - 1',
      '  global weapon_lightning_cooldown',
      'elseif %random.100% <= 10',
      '  eval weapon_damage_roll %random.9% + 5',
      '  eval weapon_foe_name %victim.name%',
      '  damage %victim.id% %weapon_damage_roll% lightning %actor.id%',
      '  set weapon_lightning_cooldown 3',
      '  global weapon_lightning_cooldown',
      '  send %actor.id% @CBlue-white lightning leaps from your weapon into %weapon_foe_name%.@n',
      "  echoaround %actor.id% @CA thread of lightning leaps from %actor.name%'s weapon into %weapon_foe_name%.@n",
      'end',
    ]);
  });
});

describe('names and words', () => {
  it.each([
    ['done', 'done'],
    ['   ', 'done'],
    [' met the king ', 'met_the_king'],
    ['a'.repeat(40), 'a'.repeat(30)],
    ['🐉x', '_x'],
  ])('the flag %j is named %j', (field, name) => {
    expect(guidedFlagName(field)).toBe(name);
  });

  it.each([
    ['sword', 'sword'],
    ['  long-sword of fire', 'long-sword'],
    ['"sword"', 'sword'],
    ['!!!', ''],
    ['', ''],
  ])('the first word of %j is %j', (field, word) => {
    expect(guidedWord(field)).toBe(word);
  });
});

describe('compiled scripts', () => {
  it('wraps the default room script for players with its empty message', () => {
    const text = compileGuided(defaultGuidedModel('room'));
    expect(text.split('\n')[0]).toMatch(/^\* guided \{"v":1,"event":"enter",/);
    expect(bodyOf(text)).toEqual(['if %actor.is_pc%', '  send %actor.name% ', 'end', '']);
  });

  it('nests the level test inside the players-only test and ends a command script with return 1', () => {
    const text = compileGuided(
      model({
        event: 'command',
        word: 'pull lever',
        minLevel: 10,
        actions: [{ kind: 'say', text: 'Hello' }],
      }),
    );
    expect(bodyOf(text)).toEqual([
      'if %actor.is_pc%',
      '  if %actor.level% >= 10',
      '    say Hello',
      '  end',
      'end',
      'return 1',
      '',
    ]);
  });

  it.each<[string, Partial<GuidedModel>, string[]]>([
    [
      'an otherwise step without a test is left out',
      { playersOnly: false, otherwise: [{ kind: 'say', text: 'No.' }] },
      ['say Hi'],
    ],
    [
      'tests join with && and a wrapping hour range is kept together',
      {
        playersOnly: false,
        maxLevel: 20,
        conditions: [{ kind: 'hours', from: 20, to: 5 }, defaultGuidedCondition('good')],
        otherwise: [
          { kind: 'say', text: 'No.' },
          { kind: 'custom', line: '' },
        ],
      },
      [
        'if %actor.level% <= 20 && (%time.hour% >= 20 || %time.hour% <= 5) && %actor.is_good%',
        '  say Hi',
        'else',
        '  say No.',
        'end',
      ],
    ],
    [
      'empty step lines are dropped',
      {
        playersOnly: false,
        actions: [
          { kind: 'custom', line: '\n' },
          { kind: 'say', text: 'Hi' },
        ],
      },
      ['say Hi'],
    ],
  ])('%s', (_name, patch, body) => {
    const text = compileGuided(model({ actions: [{ kind: 'say', text: 'Hi' }], ...patch }));
    expect(bodyOf(text)).toEqual([...body, '']);
  });

  // One of the two leads puts a surrogate pair across the first 1,500 code units, whatever the JSON before it.
  it.each(['', 'x'])('cuts a long model into header pieces of 1,500 code points (lead %j)', (lead) => {
    const text = `${lead}${'🐉'.repeat(3100)}`;
    const header = compileGuided(model({ actions: [{ kind: 'say', text }] }))
      .split('\n')
      .filter((line) => line.startsWith('* guided'));
    expect(header.map((line) => line.split(' ')[1])).toEqual(['guided', 'guided+', 'guided+']);
    const pieces = header.map((line) => line.replace(/^\* guided\+? /, ''));
    expect(pieces.map((piece) => [...piece].length).slice(0, 2)).toEqual([1500, 1500]);
    for (const piece of pieces) expect(piece).not.toMatch(loneSurrogate);
    expect(JSON.parse(pieces.join(''))).toMatchObject({ actions: [{ text }] });
  });

  it('takes three header lines for a model of 3,200 characters', () => {
    const bare = compileGuided(model({ actions: [{ kind: 'say', text: '' }] })).split('\n')[0].length - 9;
    const text = compileGuided(model({ actions: [{ kind: 'say', text: 'y'.repeat(3200 - bare) }] }));
    const header = text.split('\n').filter((line) => line.startsWith('* guided'));
    expect(header.map((line) => line.replace(/^\* guided\+? /, '')).join('')).toHaveLength(3200);
    expect(header.map((line) => line.slice(0, 10))).toEqual(['* guided {', '* guided+ ', '* guided+ ']);
  });

  it('stores the keys in their fixed order whatever order the model was built in', () => {
    const shuffled = {
      actions: [{ text: 'Hi', kind: 'say' }],
      maxLevel: null,
      minLevel: 3,
      playersOnly: false,
      numeric: 5,
      word: '',
      event: 'greet',
      v: 1,
    };
    const [header] = compileGuided(shuffled as GuidedModel).split('\n');
    expect(header).toBe(
      '* guided {"v":1,"event":"greet","word":"","numeric":5,"playersOnly":false,"minLevel":3,"maxLevel":null,"actions":[{"kind":"say","text":"Hi"}]}',
    );
  });
});
