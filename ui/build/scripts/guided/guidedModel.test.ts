// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { PrototypeKind } from '../../../session/builder/prototypeRequests';
import { compileGuided } from './compileGuided';
import { isNoPlayerEvent } from './guidedEvents';
import { defaultGuidedStep, guidedConditionChoices, guidedStepChoices } from './guidedKinds';
import { changeGuidedEvent, defaultGuidedModel, type GuidedModel } from './guidedModel';

describe('new guided scripts', () => {
  it.each<[PrototypeKind, string, string]>([
    ['mob', 'greet', 'say'],
    ['obj', 'get', 'tell'],
    ['room', 'enter', 'tell'],
  ])('a %s script runs on %s with one empty %s step', (host, event, step) => {
    expect(defaultGuidedModel(host)).toEqual({
      v: 1,
      event,
      word: '',
      numeric: 100,
      playersOnly: true,
      minLevel: null,
      maxLevel: null,
      actions: [{ kind: step, text: '' }],
    });
  });

  it('gives each new script its own step list', () => {
    const first = defaultGuidedModel('room');
    first.actions.push(defaultGuidedStep('log'));
    expect(defaultGuidedModel('room').actions).toHaveLength(1);
  });
});

describe('changing the event', () => {
  const from = (event: string, numeric: number): GuidedModel => ({
    ...defaultGuidedModel('mob'),
    event,
    numeric,
  });

  it.each<[string, number, string, number]>([
    ['greet', 35, 'time', 12],
    ['greet', 35, 'bribe', 100],
    ['greet', 35, 'weather', 0],
    ['greet', 35, 'hitprcnt', 50],
    ['time', 6, 'greet', 100],
    ['weather', 0, 'fight', 100],
    ['greet', 35, 'fight', 35],
    ['bribe', 500, 'receive', 500],
    ['time', 6, 'time', 12],
    ['greet', 35, 'constructor', 35],
  ])('from %s at %i to %s sets the number to %i', (event, numeric, next, expected) => {
    expect(changeGuidedEvent(from(event, numeric), next).numeric).toBe(expected);
  });

  it.each(['time', 'timer', 'reset', 'random', 'load', 'weather'])(
    'the %s event has no player, so player tests and empty player messages go',
    (event) => {
      expect(isNoPlayerEvent(event)).toBe(true);
      const model: GuidedModel = {
        ...defaultGuidedModel('room'),
        minLevel: 3,
        maxLevel: 9,
        actions: [
          { kind: 'tell', text: ' ' },
          { kind: 'tell', text: 'Kept.' },
          { kind: 'say', text: '' },
        ],
        otherwise: [{ kind: 'tell', text: '' }],
      };
      expect(changeGuidedEvent(model, event)).toMatchObject({
        event,
        playersOnly: false,
        minLevel: null,
        maxLevel: null,
        actions: [
          { kind: 'room', text: '' },
          { kind: 'tell', text: 'Kept.' },
          { kind: 'say', text: '' },
        ],
        otherwise: [{ kind: 'room', text: '' }],
      });
    },
  );

  it('keeps players-only, levels and steps for an event with a player', () => {
    const model: GuidedModel = { ...defaultGuidedModel('room'), minLevel: 4, maxLevel: null };
    expect(isNoPlayerEvent('command')).toBe(false);
    expect(changeGuidedEvent(model, 'command')).toEqual({ ...model, event: 'command' });
  });

  it('turns the default room script into a room message on reset', () => {
    const text = compileGuided(changeGuidedEvent(defaultGuidedModel('room'), 'reset'));
    expect(text.split('\n').slice(1)).toEqual(['echo ', '']);
  });
});

describe('menus', () => {
  it.each<[PrototypeKind, boolean]>([
    ['obj', true],
    ['mob', false],
    ['room', false],
  ])('the %s test menu offers the item-only tests: %s', (host, offered) => {
    const menu = guidedConditionChoices(host);
    expect(menu.slice(0, 5)).toEqual(['wearingItem', 'carryingItem', 'neutral', 'hasAffectFlag', 'hasSkill']);
    expect(menu.at(-1)).toBe('custom');
    expect(menu.includes('isForged') && menu.includes('isMythic')).toBe(offered);
    expect(menu).toHaveLength(offered ? 23 : 21);
  });

  const general = [
    'tell',
    'room',
    'others',
    'zoneEcho',
    'loadObj',
    'loadMob',
    'purgeObj',
    'door',
    'wait',
    'heal',
    'hurt',
    'cast',
    'teleport',
    'markDone',
    'log',
    'custom',
  ];

  it.each<[PrototypeKind, string, string[]]>([
    ['room', 'enter', general],
    ['room', 'fight', general],
    ['obj', 'get', general],
    ['obj', 'fight', ['weaponLightning', ...general]],
    [
      'mob',
      'fight',
      ['say', 'emote', 'tell', 'room', 'others', 'zoneEcho', 'giveObj', 'loadObj', ...general.slice(5)],
    ],
  ])('the %s step menu on %s', (host, event, menu) => {
    expect(guidedStepChoices(host, event)).toEqual(menu);
  });
});
