import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { startSim, type Sim } from '../sim';
import { EngineTestClient } from '../testing/engine-client';
import { command } from '../testing/play';
import { dealDamage } from './combat';
import type { PrototypeKind } from './prototype-records';

let sim: Sim;
beforeEach(async () => {
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
});
afterEach(async () => {
  await sim.stop();
});

async function player(name: string, password: string): Promise<EngineTestClient> {
  const client = await EngineTestClient.connect(sim.engineUrl);
  await client.login(name, password);
  await client.waitForEvent('Room.Info');
  return client;
}

function save(kind: PrototypeKind, vnum: number, field: string, value: string): void {
  const outcome = sim.game.prototypes.set({ kind, vnum, field, value }, 'Vorhal', 'telnet');
  if (!outcome.ok) throw new Error(outcome.message);
}

const square = () => {
  const room = sim.game.world.room(3001);
  if (!room) throw new Error('the town square is missing');
  return room;
};

describe('special procedures', () => {
  it.each([
    ['a healing room mends the hurt', 'room_heal 100 0 7 0 0 0 0 0', true, 17, [3020]],
    ['a dump destroys what lies there', 'room_dump 100 0 0 0 0 0 0 0', true, 10, []],
    [
      'an acting dump with its skip flag stops the heal below it',
      'room_dump 100 1 0 0 0 0 0 0;room_heal 100 0 7 0 0 0 0 0',
      true,
      10,
      [],
    ],
    [
      'a dump with nothing to destroy lets the heal below it run',
      'room_dump 100 1 0 0 0 0 0 0;room_heal 100 0 7 0 0 0 0 0',
      false,
      17,
      [],
    ],
  ])('run in their room once a round: %s', async (_what, list, withItem, hp, floor) => {
    await player('Aldric', 'greatsword');
    const aldric = sim.game.character('Aldric');
    if (!aldric) throw new Error('Aldric is missing');
    save('room', 3001, 'specs', list);
    const room = square();
    room.items.splice(0);
    if (withItem) room.items.push(sim.game.world.createItem(3020));
    aldric.hp = 10;
    sim.advance(1);
    expect(aldric.hp).toBe(hp);
    expect(room.items.map((item) => item.def.vnum)).toEqual(floor);
  });

  it('has a janitor pick up what lies in its room', () => {
    save('mob', 3063, 'specs', 'janitor 100 0 0 0 0 0 0 0');
    const guard = [...sim.game.world.rooms.values()]
      .flatMap((room) => room.mobs)
      .find((mob) => mob.def.vnum === 3063);
    if (!guard) throw new Error('the town guard is missing');
    guard.room.items.push(sim.game.world.createItem(3021));
    sim.advance(1);
    expect(guard.inventory.map((item) => item.def.vnum)).toContain(3021);
    expect(guard.room.items.some((item) => item.def.vnum === 3021)).toBe(false);
  });

  it('stops the spells a mobile blocks in its room, and only those', async () => {
    const mirelle = await player('Mirelle', 'sunlight');
    save('mob', 3062, 'specs', 'mob_stop_spell 100 0 3 0 0 0 0 0');
    await command(mirelle, "cast 'cure light'");
    expect(mirelle.text()).toContain('Something here stops your spell.');
    await command(mirelle, "cast 'bless'");
    expect(mirelle.text()).toContain("You utter the words, 'bless'.");
  });
});

describe('named Mythic drops', () => {
  it('fall from a boss by their chance when it dies', async () => {
    await player('Aldric', 'greatsword');
    const aldric = sim.game.character('Aldric');
    save('mob', 3263, 'mythic', 'set 3225 100');
    sim.transfer('Aldric', 3206);
    const boss = sim.game.world.room(3206)?.mobs.find((mob) => mob.def.vnum === 3263);
    if (!aldric || !boss) throw new Error('the chieftain’s hall is not as expected');
    dealDamage(sim.game, aldric, boss, 10_000, 'hit');
    expect(sim.game.world.room(3206)?.items.map((item) => item.def.vnum)).toContain(3225);
  });
});

describe('currents', () => {
  it('carry what lies in a room, and the mortals in it, on when their interval has passed', async () => {
    const aldric = await player('Aldric', 'greatsword');
    const seconds = sim.game.roundSeconds;
    const motion = {
      destination: 3002,
      interval: 2 * seconds,
      ignoreFly: false,
      ignoreBoat: false,
      text: 'The crowd sweeps you along.',
    };
    save('room', 3001, 'motion', JSON.stringify(motion));
    square().items.push(sim.game.world.createItem(3020));
    sim.advance(1);
    expect(sim.game.character('Aldric')?.room.vnum).toBe(3001);
    sim.advance(1);
    expect(sim.game.character('Aldric')?.room.vnum).toBe(3002);
    await aldric.waitForText('The crowd sweeps you along.');
    expect(sim.game.world.room(3002)?.items.map((item) => item.def.vnum)).toContain(3020);
  });
});
