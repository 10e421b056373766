/**
 * What builders read of the zones' reset commands: a zone's settings with its numbered command lines, and
 * every place a mobile or object enters the world (reset commands, bosses' named drops, shops), each line
 * marked with whether the builder may edit that zone.
 */
import type { Character } from './beings';
import { wearPositions } from './builder-catalogue';
import type { Game } from './game';
import { effectiveChance } from './prototype-records';
import { resetHolders, type ResetCommand } from './zone-resets';
import { directions, type ZoneDef } from './world-types';
import type { JsonObject } from '../json';

/** A zone's settings as the reset editor heads them. */
export function zoneHead(game: Game, zone: ZoneDef): JsonObject {
  const settings = game.zoneSettings(zone.vnum);
  return {
    vnum: zone.vnum,
    name: zone.name,
    low: zone.low,
    high: zone.high,
    lifespan: settings.lifespan,
    mode: settings.mode,
    autoexits: settings.autoexits ? 1 : 0,
    codexhidden: zone.codexHidden ? 1 : 0,
    forge: settings.forge && { ...settings.forge },
  };
}

/** One command of a list with its place in it: line number, and the command it belongs to. */
interface Line {
  n: number;
  row: ResetCommand;
  holder: Line | null;
}

function lines(list: readonly ResetCommand[]): Line[] {
  const holders = resetHolders(list);
  const byRow = new Map<ResetCommand, Line>();
  return list.map((row, i) => {
    const holder = holders[i];
    const line = { n: i + 1, row, holder: (holder && byRow.get(holder)) ?? null };
    byRow.set(row, line);
    return line;
  });
}

/** The room a line's command lands in: its own, or its holder's. */
const roomOf = (line: Line | null): number | null => {
  if (!line) return null;
  const { row } = line;
  if (row.c === 'M' || row.c === 'O' || row.c === 'D') return row.to;
  return roomOf(line.holder);
};

/** The raw arguments of a command, in the order the game's zone files write them. */
function argumentsOf(row: ResetCommand): number[] {
  switch (row.c) {
    case 'M':
    case 'O':
    case 'P':
      return [row.if, row.v, row.max, row.to];
    case 'G':
      return [row.if, row.v, row.max];
    case 'E':
      return [row.if, row.v, row.max, row.slot ?? -1];
    case 'D':
      return [row.if, row.to, row.dir ?? 0, row.state ?? 0];
  }
}

/** A zone's reset commands as numbered rows with the names of what they load and where. */
export function resetRows(game: Game, list: readonly ResetCommand[]): JsonObject[] {
  const world = game.world;
  const mobName = (vnum: number) => world.mobDefs.get(vnum)?.name ?? '';
  const itemName = (vnum: number) => world.itemDefs.get(vnum)?.name ?? '';
  const roomName = (vnum: number) => world.room(vnum)?.def.name ?? '';
  return lines(list).map(({ n, row }) => {
    const base = {
      n,
      c: row.c,
      v: row.v,
      to: row.to,
      max: row.max,
      p: row.p,
      if: row.if,
      a: argumentsOf(row),
    };
    switch (row.c) {
      case 'M':
        return { ...base, name: mobName(row.v), toName: roomName(row.to) };
      case 'O':
        return { ...base, name: itemName(row.v), toName: roomName(row.to) };
      case 'P':
        return { ...base, name: itemName(row.v), toName: itemName(row.to) };
      case 'G':
        return { ...base, name: itemName(row.v), toName: '' };
      case 'E':
        return { ...base, name: itemName(row.v), toName: '', slot: row.slot ?? -1 };
      case 'D': {
        const dir = row.dir ?? 0;
        const door = world.room(row.to)?.exits.get(dir)?.door;
        const name = `${door?.keyword ?? 'door'} (${directions[dir].name})`;
        return { ...base, name, toName: roomName(row.to), dir, state: row.state ?? 0 };
      }
    }
  });
}

/** Every zone's lines, with the zone they are in. */
function everyLine(game: Game): { zone: number; line: Line }[] {
  return game.world.def.zones.flatMap((zone) =>
    lines(game.world.zoneResets(zone.vnum) ?? []).map((line) => ({ zone: zone.vnum, line })),
  );
}

/** Where an object enters the world: the commands that load it, the bosses that drop it, the shops selling it. */
export function objectLoads(game: Game, ch: Character, vnum: number): JsonObject {
  const world = game.world;
  const name = (kind: 'mob' | 'obj' | 'room', n: number | null) =>
    n === null
      ? ''
      : ((kind === 'mob' ? world.mobDefs.get(n) : kind === 'obj' ? world.itemDefs.get(n) : world.room(n)?.def)
          ?.name ?? '');
  const kinds = { O: 'room', P: 'put', E: 'equip', G: 'give' } as const;
  const resets = everyLine(game).flatMap(({ zone, line }) => {
    const { row, holder } = line;
    if (row.v !== vnum || row.c === 'M' || row.c === 'D') return [];
    const room = roomOf(line);
    const mob = (row.c === 'G' || row.c === 'E') && holder ? holder.row.v : null;
    return [
      {
        zone,
        line: line.n,
        editable: ch.buildsIn(zone),
        kind: kinds[row.c],
        room,
        roomName: name('room', room),
        container: row.c === 'P' ? row.to : null,
        containerName: row.c === 'P' ? name('obj', row.to) : '',
        slotName: row.c === 'E' ? (wearPositions[row.slot ?? -1]?.name ?? '') : '',
        mob,
        mobName: name('mob', mob),
        max: row.max,
        chance: row.p,
        if: row.if,
      },
    ];
  });
  const mythics = world.def.mobs.flatMap((mob) =>
    (mob.mythics ?? [])
      .filter((drop) => drop.source === vnum)
      .map((drop) => ({ mob: mob.vnum, mobName: mob.name, chance: effectiveChance(mob, drop) / 10 })),
  );
  const shops = world.def.shops.flatMap((shop, i) =>
    shop.sells.includes(vnum)
      ? [{ shop: i + 1, keeper: shop.keeper, keeperName: name('mob', shop.keeper) }]
      : [],
  );
  return { vnum, resets, mythics, shops };
}

/** Where a mobile spawns: each command that loads it, with what the lines below give it or equip it with. */
export function mobLoads(game: Game, ch: Character, vnum: number): JsonObject {
  const world = game.world;
  const all = everyLine(game);
  const resets = all.flatMap(({ zone, line }) => {
    if (line.row.c !== 'M' || line.row.v !== vnum) return [];
    const items = all
      .filter(({ line: held }) => held.holder === line && (held.row.c === 'G' || held.row.c === 'E'))
      .map(({ line: held }) => ({
        line: held.n,
        c: held.row.c,
        vnum: held.row.v,
        name: world.itemDefs.get(held.row.v)?.name ?? '',
        chance: held.row.p,
        slot: held.row.c === 'E' ? (held.row.slot ?? null) : null,
      }));
    return [
      {
        zone,
        line: line.n,
        editable: ch.buildsIn(zone),
        room: line.row.to,
        roomName: world.room(line.row.to)?.def.name ?? '',
        max: line.row.max,
        chance: line.row.p,
        items,
      },
    ];
  });
  return { vnum, resets };
}
