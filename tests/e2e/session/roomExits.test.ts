/**
 * The room form's exits and current against the simulator on both transports: the pairing the form shows for
 * each exit is read from the destination the game holds, and the form's edits (an exit, one dug both ways, a
 * door on one side, a door synced to the way back, a current) change what the game stores and how it pairs.
 */
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startBuilderWorld } from './builderHarness';
import type { RoomExit, RoomRecord } from '../../../ui/build/model/prototypeRecord';

let world: Awaited<ReturnType<typeof startBuilderWorld>>;
let rules: typeof import('../../../ui/build/forms/roomExits');
let reads: typeof import('../../../ui/build/lifecycle/prototypeReads');

beforeAll(async () => {
  world = await startBuilderWorld();
  rules = await import('../../../ui/build/forms/roomExits');
  reads = await import('../../../ui/build/lifecycle/prototypeReads');
});

afterAll(async () => {
  await world?.world.stop();
});

describe.each([
  ['telnet', 3008, 3009],
  ['direct', 3006, 3007],
] as const)('a room edited over %s', (target, here, there) => {
  it('pairs its exits as the game stores them, through each edit the form stages', async () => {
    const { client, meta, read, save, session } = await world.builderOf(target);
    const dirs = meta.dirs;
    /** The status line of each of the room's exits, as the exit editor shows it. */
    const pairings = async (room: RoomRecord) => {
      const lines: string[] = [];
      for (const exit of room.exits) {
        const destination = await reads.previewPrototype(client, 'room', exit.to).catch(() => null);
        const name = destination?.kind === 'room' ? destination.name : undefined;
        const pairing = rules.exitPairing(room.vnum, exit, destination?.kind === 'room' ? destination : null);
        lines.push(rules.exitStatus(exit.dir, pairing, name));
      }
      return lines;
    };
    let saved = (await read('room', here)) as RoomRecord;
    const thereName = ((await read('room', there)) as RoomRecord).name;
    /** Saves the room with a change the form stages, reads the stored room back and pairs its exits. */
    const stage = async (change: (room: RoomRecord) => RoomRecord) => {
      const result = await save(saved, change(saved));
      expect([result.status, result.errors]).toEqual([expect.stringMatching(/^Saved /), []]);
      saved = (await read('room', here)) as RoomRecord;
      return pairings(saved);
    };
    const up = (patch: Partial<RoomExit>) => (room: RoomRecord) => ({
      ...room,
      exits: rules.withExitChange(room.exits, 'up', patch, dirs),
    });
    const upLine = (lines: string[]) => lines.find((line) => line.startsWith('up ·'));

    expect(await pairings(saved)).toEqual(
      saved.exits.map((exit) => expect.stringMatching(new RegExp(`^${exit.dir} · Two-way matched · `))),
    );
    expect(upLine(await stage(up({ to: there })))).toBe(`up · One-way · ${thereName}`);
    expect(upLine(await stage(up({ keywords: 'ladder', bothWays: true })))).toBe(
      `up · Two-way matched · ${thereName}`,
    );
    const door = (room: RoomRecord) =>
      up({ ...rules.doorChange(rules.exitOf(room.exits, 'up') as RoomExit, true), key: 3095 })(room);
    expect(upLine(await stage(door))).toBe(`up · Door/key mismatch · ${thereName}`);
    const wayBack = (await read('room', there)) as RoomRecord;
    expect(rules.canSyncReciprocal(here, rules.exitOf(saved.exits, 'up'), wayBack)).toBe(true);
    expect(upLine(await stage(up({ syncReciprocal: true })))).toBe(`up · Two-way matched · ${thereName}`);
    expect(rules.exitOf(((await read('room', there)) as RoomRecord).exits, 'down')).toMatchObject({
      to: here,
      key: 3095,
    });

    await stage((room) =>
      rules.withMotion(room, { ...rules.stillMotion, destination: there, text: 'The tide pulls you.' }),
    );
    expect([saved.flags.includes('MOVING'), saved.motion]).toEqual([
      true,
      { destination: there, interval: 15, ignoreFly: false, ignoreBoat: false, text: 'The tide pulls you.' },
    ]);
    expect(
      upLine(await stage((room) => ({ ...room, exits: rules.withoutExit(room.exits, 'up') }))),
    ).toBeUndefined();
    client.dispose();
    session.disconnect();
  });
});
