// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { PrototypeKind } from '../../../session/builder/prototypeRequests';
import { checkDgScript } from '../dgChecker';
import { hostCommandNames } from '../dgWords';
import { compileGuided } from './compileGuided';
import { guidedEvents } from './guidedEvents';
import { parseGuidedHeader } from './guidedHeader';
import {
  defaultGuidedCondition,
  guidedConditionChoices,
  guidedStepChoices,
  type GuidedCondition,
  type GuidedStep,
  type GuidedStepKind,
} from './guidedKinds';
import { changeGuidedEvent, defaultGuidedModel, type GuidedModel } from './guidedModel';
import { validateGuided } from './validateGuided';

/** Each step kind with the fields a builder would fill in. */
const filledSteps: Record<GuidedStepKind, GuidedStep> = {
  tell: { kind: 'tell', text: 'Hello %actor.name%, 100%% sure.' },
  room: { kind: 'room', text: 'A cold wind\nsweeps through the room.' },
  others: { kind: 'others', text: '%actor.name% looks around, startled.' },
  say: { kind: 'say', text: 'Welcome, traveller – ünïcode 🐉!' },
  emote: { kind: 'emote', text: 'bows deeply.' },
  loadObj: { kind: 'loadObj', vnum: 3010, to: 'creature', who: 'guard' },
  giveObj: { kind: 'giveObj', vnum: 3011, keyword: 'sword' },
  loadMob: { kind: 'loadMob', vnum: 3060 },
  wait: { kind: 'wait', seconds: 3 },
  heal: { kind: 'heal', amount: 20 },
  hurt: { kind: 'hurt', amount: 15 },
  cast: { kind: 'cast', spell: 'cure light', level: 25 },
  weaponLightning: {
    kind: 'weaponLightning',
    minimum: 6,
    maximum: 14,
    chance: 10,
    cooldown: 3,
    wielderMessage: 'Zap %weapon_foe_name%.',
    roomMessage: '%actor.name% zaps %weapon_foe_name%.',
  },
  zoneEcho: { kind: 'zoneEcho', text: 'A horn sounds across the valley.' },
  door: { kind: 'door', direction: 'southwest', action: 'lock' },
  purgeObj: { kind: 'purgeObj', keyword: 'chest' },
  teleport: { kind: 'teleport', room: 3001 },
  markDone: { kind: 'markDone', flag: 'met the king' },
  log: { kind: 'log', text: 'lever pulled by %actor.name% at level %actor.level%' },
  custom: { kind: 'custom', line: 'zoneecho The bells toll.' },
};

const filledCondition = (kind: GuidedCondition['kind']): GuidedCondition =>
  'vnum' in defaultGuidedCondition(kind)
    ? ({ kind, vnum: 3001 } as GuidedCondition)
    : defaultGuidedCondition(kind);

function eventModel(host: PrototypeKind, event: string): GuidedModel {
  const model = changeGuidedEvent(defaultGuidedModel(host), event);
  return { ...model, word: event === 'command' || event === 'speech' ? 'pull lever' : '' };
}

const checked = (model: GuidedModel, host: PrototypeKind) =>
  checkDgScript(compileGuided(model), hostCommandNames([]), host);

const hostEvents = (Object.keys(guidedEvents) as PrototypeKind[]).flatMap((host) =>
  guidedEvents[host].map((event) => [host, event.name] as const),
);

describe('guided round trips', () => {
  it.each(hostEvents)('a %s script on %s reopens as its model and passes the checker', (host, event) => {
    const model: GuidedModel = {
      ...eventModel(host, event),
      minLevel: 5,
      maxLevel: 30,
      conditions: guidedConditionChoices(host).map(filledCondition),
      actions: guidedStepChoices(host, event).map((kind) => filledSteps[kind]),
      otherwise: [filledSteps.room, filledSteps.custom],
    };
    const text = compileGuided(model);
    expect(parseGuidedHeader(text)).toEqual(model);
    expect(checked(model, host)).toEqual([]);
  });

  const stepHosts = (Object.keys(filledSteps) as GuidedStepKind[]).map((kind) => {
    const host = (['room', 'mob', 'obj'] as const).find((h) => guidedStepChoices(h, 'fight').includes(kind));
    return [kind, host ?? 'room'] as const;
  });

  it.each(stepHosts)('a lone %s step on a %s reopens, validates and passes the checker', (kind, host) => {
    const base = eventModel(host, kind === 'weaponLightning' ? 'fight' : guidedEvents[host][0].name);
    const model: GuidedModel = { ...base, conditions: [], actions: [filledSteps[kind]], otherwise: [] };
    expect(parseGuidedHeader(compileGuided(model))).toEqual(model);
    expect(validateGuided(model, false)).toEqual([]);
    expect(checked(model, host)).toEqual([]);
  });

  it.each<[string, (text: string) => string]>([
    ['CR LF line ends', (text) => text.replaceAll('\n', '\r\n')],
    ['CR line ends', (text) => text.replaceAll('\n', '\r')],
    ['no final line end', (text) => text.slice(0, -1)],
  ])('reads a model back from a source with %s', (_name, change) => {
    const model: GuidedModel = {
      ...eventModel('mob', 'command'),
      actions: [filledSteps.say, filledSteps.giveObj],
    };
    expect(parseGuidedHeader(change(compileGuided(model)))).toEqual(model);
  });

  it('reads no model once any body line is changed by a blank', () => {
    const model: GuidedModel = {
      ...eventModel('room', 'command'),
      minLevel: 3,
      otherwise: [filledSteps.tell],
    };
    const lines = compileGuided(model).split('\n');
    const body = lines.map((_line, index) => index).filter((index) => index > 0 && lines[index] !== '');
    expect(body.length).toBeGreaterThan(4);
    for (const index of body) {
      const edited = lines.map((line, at) => (at === index ? `${line} ` : line)).join('\n');
      expect(parseGuidedHeader(edited)).toBeUndefined();
    }
  });
});

describe('sources that hold no guided model', () => {
  const header = (json: unknown, body = '') => `* guided ${JSON.stringify(json)}\n${body}`;
  const stored = compileGuided(defaultGuidedModel('room'));
  const storedJson = JSON.parse(stored.split('\n')[0].slice('* guided '.length)) as Record<string, unknown>;
  const withKey = (patch: Record<string, unknown>) => {
    const json = { ...storedJson, ...patch };
    return stored.replace(/^.*\n/, `* guided ${JSON.stringify(json)}\n`);
  };

  it.each<[string, string]>([
    ['an empty source', ''],
    ['code without a header', 'say hi\n'],
    ['a header that is not the first line', `say hi\n${stored}`],
    ['a header that is not JSON', '* guided {"v":1,\nsay hi\n'],
    ['JSON that is not an object', header([1, 2])],
    ['JSON null', header(null)],
    ['another version', withKey({ v: 2 })],
    ['no actions', withKey({ actions: undefined })],
    ['actions that are not a list', withKey({ actions: { kind: 'tell', text: '' } })],
    ['an unknown step kind', withKey({ actions: [{ kind: 'dance', text: '' }] })],
    ['an inherited name as a kind', withKey({ actions: [{ kind: 'toString' }] })],
    ['a step field of the wrong type', withKey({ actions: [{ kind: 'tell', text: 5 }] })],
    ['a step field missing', withKey({ actions: [{ kind: 'tell' }] })],
    ['a load target off its menu', withKey({ actions: [{ kind: 'loadObj', vnum: 1, to: 'roof', who: '' }] })],
    [
      'a door direction off its menu',
      withKey({ actions: [{ kind: 'door', direction: 'in', action: 'open' }] }),
    ],
    ['a level that is text', withKey({ minLevel: '5' })],
    ['a players-only flag that is a number', withKey({ playersOnly: 1 })],
    ['a test of the wrong type', withKey({ conditions: [{ kind: 'hasSkill', name: 'bash', percent: '5' }] })],
    ['tests that are not a list', withKey({ conditions: 'none' })],
    ['an extra key in a step', withKey({ actions: [{ kind: 'tell', text: '', note: 'x' }] })],
    ['a model key the compiler does not write', withKey({ extra: true })],
    [
      'keys in another order',
      `* guided ${JSON.stringify({ event: 'enter', ...storedJson })}\n${stored.split('\n').slice(1).join('\n')}`,
    ],
  ])('%s', (_name, source) => {
    expect(() => parseGuidedHeader(source)).not.toThrow();
    expect(parseGuidedHeader(source)).toBeUndefined();
  });
});

describe('hand edits of a stored header', () => {
  /** A small seeded generator, so every run edits the same places. */
  const seeded = (seed: number) => () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648;
  };

  it('never throw; an unchanged header reopens, and any other model read back writes exactly the edited text', () => {
    const model: GuidedModel = {
      ...eventModel('obj', 'fight'),
      minLevel: 2,
      conditions: guidedConditionChoices('obj').map(filledCondition),
      actions: guidedStepChoices('obj', 'fight').map((kind) => filledSteps[kind]),
    };
    const text = compileGuided(model);
    const random = seeded(7);
    const pieces = ['"', '{', '}', '[', ']', ',', ':', '0', '-1', 'null', 'true', '"x"', '\\', '\r\n', ''];
    for (let edit = 0; edit < 2000; edit++) {
      const at = Math.floor(random() * text.indexOf('\n'));
      const cut = Math.floor(random() * 4);
      const piece = pieces[Math.floor(random() * pieces.length)];
      const edited = text.slice(0, at) + piece + text.slice(at + cut);
      const read = parseGuidedHeader(edited);
      if (edited === text) expect(read).toEqual(model);
      else if (read) expect(compileGuided(read)).toBe(edited.replace(/\r\n?/g, '\n'));
    }
  });
});
