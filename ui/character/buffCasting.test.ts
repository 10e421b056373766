// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  actionCommands,
  autoCasters,
  buffClickAction,
  buffTimer,
  canonicalBuff,
  castCost,
  matchRule,
  pickCaster,
  type CastingSession,
} from './buffCasting';
import { defaultBuffClicks, defaultClickRules, defaultFrames, type FramesSettings } from './framesSettings';
import type { PartyActor } from '../session/party';
import { idleSessionData, type Affect, type SessionData } from '../session/sessionData';

interface Character {
  name: string;
  className: string;
  level: number;
  mana?: number;
  room?: number;
  group?: { name: string; here?: boolean }[];
  skills?: string[];
  discipline?: string;
  state?: SessionData['state'];
}

const character = (id: string, c: Character): CastingSession => ({
  id,
  data: {
    ...idleSessionData,
    state: c.state ?? 'connected',
    status: {
      name: c.name,
      class: c.className,
      level: c.level,
      ...(c.skills && { knownSkills: c.skills }),
      ...(c.discipline && { monk: { discipline: c.discipline } }),
    },
    vitals: { hp: 50, maxhp: 50, mana: c.mana ?? 500, maxmana: 500, mv: 90, maxmv: 90 },
    room: { num: c.room ?? 3001 },
    group: c.group ? { members: c.group } : null,
  },
});

const party = [{ name: 'Borin' }, { name: 'Aelis' }, { name: 'Mira' }, { name: 'Kai' }];
const cleric10 = character('c', { name: 'Aelis', className: 'Cleric', level: 10, group: party });
const borin = { name: 'Borin', present: true };

describe('buff families', () => {
  it.each([
    ['Stone Body', 'sanctuary'],
    [' group sanctuary', 'sanctuary'],
    ['STILLWATER VEIL', 'sanctuary'],
    ['shadowclone', 'phantom clone'],
    ['Stone Skin', 'stone skin'],
  ])('%j counts as %j', (name, family) => expect(canonicalBuff(name)).toBe(family));
});

describe('the mana a cast costs', () => {
  const armor = autoCasters.armor[0];
  const kibarrier = autoCasters['ki barrier'][0];
  it.each([
    ['a level 1 cleric casting armor', armor, 1, 1, 35],
    ['a level 2 cleric casting armor', armor, 2, 1, 30],
    ['a level 5 cleric casting armor', armor, 5, 1, 15],
    ['a level 40 cleric casting armor', armor, 40, 1, 15],
    ['a monk with its own command pays no surcharge', kibarrier, 11, 11, 30],
  ])('%s pays %#', (_case, option, level, minimum, cost) => {
    expect(castCost(option, level, minimum)).toBe(cost);
  });
});

describe('choosing a caster', () => {
  it.each<[string, string, CastingSession[], { name: string; present: boolean }, string | undefined]>([
    ['a cleric of level 10 in the group blesses', 'bless', [cleric10], borin, "c:cast 'bless' %t"],
    ['nobody for a member who is away', 'bless', [cleric10], { name: 'Borin', present: false }, undefined],
    ['nobody below the minimum level', 'stone skin', [cleric10], borin, undefined],
    [
      'nobody short of mana',
      'armor',
      [character('c', { name: 'Aelis', className: 'Cleric', level: 1, mana: 34, group: party })],
      borin,
      undefined,
    ],
    [
      'the surcharge reached exactly',
      'armor',
      [character('c', { name: 'Aelis', className: 'Cleric', level: 1, mana: 35, group: party })],
      borin,
      "c:cast 'armor' %t",
    ],
    [
      'not when the game lists skills without it',
      'bless',
      [character('c', { name: 'Aelis', className: 'Cleric', level: 10, group: party, skills: ['heal'] })],
      borin,
      undefined,
    ],
    [
      'a listed skill in any case',
      'bless',
      [character('c', { name: 'Aelis', className: 'Cleric', level: 10, group: party, skills: ['BLESS'] })],
      borin,
      "c:cast 'bless' %t",
    ],
    [
      "not for a member outside the caster's group",
      'bless',
      [character('c', { name: 'Aelis', className: 'Cleric', level: 10, group: [{ name: 'Aelis' }] })],
      borin,
      undefined,
    ],
    [
      'not while the caster is disconnected',
      'bless',
      [character('c', { name: 'Aelis', className: 'Cleric', level: 10, group: party, state: 'closed' })],
      borin,
      undefined,
    ],
    [
      'the caster itself needs no group',
      'bless',
      [character('c', { name: 'Aelis', className: 'Cleric', level: 10 })],
      { name: 'aelis', present: true },
      "c:cast 'bless' %t",
    ],
    [
      'stone body only for the monk itself',
      'sanctuary',
      [character('m', { name: 'Kai', className: 'Monk', level: 20, group: party, discipline: 'Mountain' })],
      borin,
      undefined,
    ],
    [
      'stone body for a monk in the mountain discipline',
      'sanctuary',
      [character('m', { name: 'Kai', className: 'Monk', level: 20, group: party, discipline: 'Mountain' })],
      { name: 'Kai', present: true },
      'm:stonebody',
    ],
    [
      'the flow discipline veils another',
      'sanctuary',
      [character('m', { name: 'Kai', className: 'Monk', level: 20, group: party, discipline: 'flow' })],
      borin,
      'm:stillwater %t',
    ],
    [
      'the monk in no discipline gives way to a cleric',
      'sanctuary',
      [
        character('m', { name: 'Kai', className: 'Monk', level: 20, group: party }),
        character('c', { name: 'Aelis', className: 'Cleric', level: 15, group: party }),
      ],
      borin,
      "c:cast 'sanctuary' %t",
    ],
    [
      'a class written with a space or hyphen',
      'sanctuary',
      [character('a', { name: 'Mira', className: 'Anti-Paladin', level: 30, group: party })],
      borin,
      "a:cast 'sanctuary' %t",
    ],
    [
      'not for an own character in another room',
      'bless',
      [
        cleric10,
        character('w', { name: 'Borin', className: 'Warrior', level: 10, room: 3002, group: party }),
      ],
      borin,
      undefined,
    ],
    [
      'an own character in the same room',
      'bless',
      [cleric10, character('w', { name: 'Borin', className: 'Warrior', level: 10, group: party })],
      borin,
      "c:cast 'bless' %t",
    ],
    ['a buff nobody can cast', 'strength', [cleric10], borin, undefined],
  ])('%s', (_case, buff, sessions, member, expected) => {
    const picked = pickCaster(buff, member, sessions);
    expect(picked && `${picked.sessionId}:${picked.command}`).toBe(expected);
  });
});

describe("a buff chip's timer", () => {
  const now = 1_000_000;
  const timed = (name: string, hours: number, seconds?: number): Affect =>
    seconds === undefined ? { name, hours } : { name, hours, seconds, expiresAtMs: now + seconds * 1000 };
  it.each<[string, Affect[], string | undefined, boolean | undefined]>([
    ['no entry of the family', [timed('bless', 3, 170)], undefined, undefined],
    ['a permanent entry', [timed('sanctuary', 0), timed('stone body', 2, 100)], '∞', false],
    ['45 seconds left of a sanctuary kind', [timed('stillwater veil', 1, 45)], '45s', true],
    ['exactly a minute', [timed('sanctuary', 1, 60)], '1min', true],
    ['61 seconds, rounded up to minutes', [timed('sanctuary', 2, 61)], '2min', false],
    ['the latest of two entries', [timed('sanctuary', 1, 10), timed('stone body', 3, 150)], '3min', false],
    ['hours only', [timed('sanctuary', 4), timed('sanctuary', 2)], '~4min', false],
    ['one hour only', [timed('sanctuary', 1)], '~1min', true],
  ])('%s', (_case, timers, label, soon) => {
    const timer = buffTimer('Sanctuary', timers, now);
    expect(timer?.label).toBe(label);
    expect(timer?.soon).toBe(soon);
  });

  it('never counts below zero', () => {
    expect(buffTimer('bless', [timed('bless', 1, 5)], now + 9000)).toEqual({ label: '0s', soon: true });
  });
});

describe("what a buff chip's button does", () => {
  const actors: PartyActor[] = [
    { id: 'c', name: 'Aelis', className: 'Cleric' },
    { id: 'w', name: 'Borin', className: 'Warrior' },
  ];
  const withClicks = (buffClicks: FramesSettings['buffClicks']): FramesSettings => ({
    ...defaultFrames,
    buffClicks,
  });
  const act = (settings: FramesSettings, buff: string, button: 'left' | 'middle' | 'right') => {
    const action = buffClickAction(settings, buff, borin, [cleric10], actors, 'w', 'w', button);
    return action && `${action.sessionId}:${action.command}`;
  };

  it.each<[string, FramesSettings, string, 'left' | 'middle' | 'right', string | undefined]>([
    ['the automatic caster for an unchanged default', defaultFrames, 'bless', 'left', "c:cast 'bless' %t"],
    [
      "the player's own bless click before the caster",
      withClicks([
        { id: 'u', buff: 'Bless', actor: 'name:borin', command: 'quaff blessing', button: 'left' },
      ]),
      'bless',
      'left',
      'w:quaff blessing',
    ],
    [
      'an own click whose class is not logged in gives way',
      withClicks([{ id: 'u', buff: 'bless', actor: 'class:Bard', command: 'sing', button: 'left' }]),
      'bless',
      'left',
      "c:cast 'bless' %t",
    ],
    [
      'a blank command gives way',
      withClicks([{ id: 'u', buff: 'bless', actor: 'focused', command: '  ', button: 'left' }]),
      'bless',
      'left',
      "c:cast 'bless' %t",
    ],
    ['no right-click action by default', defaultFrames, 'bless', 'right', undefined],
    [
      'a default click moved to the right button is used there',
      withClicks([{ ...defaultBuffClicks[0], button: 'right' }]),
      'bless',
      'right',
      "c:cast 'bless' %t",
    ],
    [
      'a family member counts: stone body for sanctuary',
      withClicks([{ id: 'u', buff: 'stone body', actor: 'focused', command: 'x %t', button: 'middle' }]),
      'sanctuary',
      'middle',
      'w:x %t',
    ],
    ['left with no caster and no own click', defaultFrames, 'stone skin', 'left', undefined],
  ])('%s', (_case, settings, buff, button, expected) => {
    expect(act(settings, buff, button)).toBe(expected);
  });
});

describe('matching click rules', () => {
  it.each([
    ['shift-left on a party frame heals', 'party', { button: 0, shift: true, ctrl: false, alt: false }, 'r1'],
    [
      'shift-right on a party frame sanctifies',
      'party',
      { button: 2, shift: true, ctrl: false, alt: false },
      'r2',
    ],
    ['a plain left on an enemy attacks', 'enemy', { button: 0, shift: false, ctrl: false, alt: false }, 'r3'],
    ['shift-left on an enemy bashes', 'enemy', { button: 0, shift: true, ctrl: false, alt: false }, 'r4'],
    [
      'an extra modifier matches nothing',
      'enemy',
      { button: 0, shift: true, ctrl: true, alt: false },
      undefined,
    ],
    [
      'a plain left on a party frame has no rule',
      'party',
      { button: 0, shift: false, ctrl: false, alt: false },
      undefined,
    ],
    [
      'the middle button has no rule',
      'enemy',
      { button: 1, shift: false, ctrl: false, alt: false },
      undefined,
    ],
  ] as const)('%s', (_case, area, click, expected) => {
    expect(matchRule(defaultClickRules, area, click)?.id).toBe(expected);
  });
});

describe('the commands an action sends', () => {
  it.each([
    ['one command', "cast 'heal' %t", 'Borin', ';', ["cast 'heal' Borin"]],
    [
      'lines trimmed, blanks dropped',
      ' kill %t \n\n#wait 500\r\nbash %t ',
      '2.goblin',
      ';',
      ['kill 2.goblin', '#wait 500', 'bash 2.goblin'],
    ],
    ['a separator in the word is doubled', 'kill %t', 'a;drop all', ';', ['kill a;;drop all']],
    ['another separator', 'kill %t', 'a|b;c', '|', ['kill a||b;c']],
    ['no stacking, nothing doubled', 'kill %t', 'a;b', '', ['kill a;b']],
    ['replacement patterns in the word stay text', 'tell %t hi', "$&x$'", ';', ["tell $&x$' hi"]],
  ])('%s', (_case, command, target, separator, expected) => {
    expect(actionCommands(command, target, separator)).toEqual(expected);
  });
});
