// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { scriptEvents } from '../../testing/scriptGame';
import { compileGuided } from './guided/compileGuided';
import { defaultGuidedModel } from './guided/guidedModel';
import { applyGuidedModel, eventNamesOf, numericSetting, toggleScriptEvent } from './scriptEvents';
import { readTriggerRecord } from './triggerRecord';

const bit = (host: number, name: string) =>
  scriptEvents.find((e) => e.host === host && e.name === name) ?? { name, bit: 0 };

describe('toggleScriptEvent', () => {
  it.each([
    [
      'bribe on a mobile with chance 20 keeps only bribe and the modifier, at 100 coins',
      0,
      1 | 4 | 64,
      20,
      'bribe',
      1 | 4096,
      100,
    ],
    ['time on a room at 100 moves to hour 12', 2, 64, 100, 'time', 524288, 12],
    ['time on a room keeps an hour already set', 2, 0, 7, 'time', 524288, 7],
    ['a normal event on a bribed mobile clears bribe', 0, 1 | 4096, 500, 'greet', 1 | 64, 100],
    ['weather on a room leaves no number', 2, 1 | 8, 60, 'weather', 1 | 1048576, 0],
    ['objects keep no modifier beside an exclusive event', 1, 1 | 64, 50, 'time', 524288, 23],
    ['turning the modifier on leaves the exclusive event', 2, 2097152, 0, 'global', 1 | 2097152, 0],
    ['turning an event off keeps the rest', 0, 64 | 8, 30, 'speech', 64, 30],
    ['bribe off a mobile falls back to the chance cap', 0, 4096, 5000, 'bribe', 0, 100],
  ])('%s', (_case, host, events, numeric, name, wantEvents, wantNumeric) => {
    expect(toggleScriptEvent({ host, events, numeric }, bit(host, name))).toEqual({
      events: wantEvents,
      numeric: wantNumeric,
    });
  });

  it.each([
    [0, 4096, 'Minimum bribe coins', 10_000_000, false],
    [1, 524288, 'Game hour', 23, false],
    [2, 2097152, 'Not used', 0, true],
    [2, 64, 'Chance %', 100, false],
  ])('host %i with events %i reads its number as %s', (host, events, label, cap, unused) => {
    expect(numericSetting(host, events)).toMatchObject({ label, cap, unused });
  });
});

describe('applyGuidedModel', () => {
  const blank = readTriggerRecord({ vnum: 1250, host: 0 });
  it.each([
    [
      'a mobile greeting takes the catalog bit and the event label as name',
      0,
      'greet',
      '',
      64,
      '',
      'When a player it can see arrives',
    ],
    [
      'a speech script keeps its trimmed word as argument',
      2,
      'speech',
      '  open sesame ',
      8,
      'open sesame',
      'When a player says something here',
    ],
    [
      'an event the catalog lacks takes its fallback bit',
      1,
      'command',
      'pull',
      4,
      'pull',
      'When the holder types a word',
    ],
    ['an event with neither has no bit', 1, 'wear', '', 0, '', 'When a player wears or wields it'],
  ])('%s', (_case, host, event, word, events, argument, name) => {
    const model = { ...defaultGuidedModel(['mob', 'obj', 'room'][host] as 'mob'), event, word };
    const catalog = scriptEvents.filter((e) => !(e.host === 1 && e.name === 'command'));
    const applied = applyGuidedModel({ ...blank, host, events: 1 | 2 }, model, catalog);
    expect(applied).toMatchObject({
      events,
      argument,
      name,
      numeric: model.numeric,
      source: compileGuided(model),
    });
  });

  it('keeps a name the builder typed and cuts a long label-made one by code points', () => {
    const model = defaultGuidedModel('room');
    expect(applyGuidedModel({ ...blank, host: 2, name: 'Chalk' }, model, scriptEvents).name).toBe('Chalk');
    const long = { ...model, event: '🜂'.repeat(200) };
    const name = applyGuidedModel({ ...blank, host: 2 }, long, scriptEvents).name;
    expect(Array.from(name)).toHaveLength(127);
    expect(name.endsWith('🜂')).toBe(true);
  });
});

it('names the events of a row from its host only', () => {
  expect(eventNamesOf(scriptEvents, 0, 1 | 64 | 4096)).toEqual(['global', 'greet', 'bribe']);
  expect(eventNamesOf(scriptEvents, 1, 1 | 64)).toEqual(['get']);
});
