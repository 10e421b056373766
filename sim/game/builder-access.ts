/**
 * Managing building rights: the list of every grant and owner, and granting, revoking and setting a zone's
 * owner. Each change answers {ok, text}; a refusal says why and changes nothing. A character whose rights
 * changed while it plays is told, and its status says whether it is still a builder.
 */
import type { Character } from './beings';
import type { Grant } from './builder-rights';
import { IMMORTAL_LEVEL } from './classes';
import type { Game } from './game';
import type { JsonObject, JsonValue } from '../json';

/** Characters of this level and above manage building rights. */
export const ACCESS_MANAGER_LEVEL = 39;
export const ALL_ZONES = -1;
const HIGHEST_ZONE = 999;
const BUILDER_NAME = /^[A-Za-z]{1,19}$/;

export const NOT_ACCESS_MANAGER = `Only an immortal of level ${ACCESS_MANAGER_LEVEL} or more may manage builder rights.`;
export const BAD_BUILDER_NAME = 'Name a builder of 1 to 19 letters.';
export const BAD_ZONE = `Zone numbers run from 0 to ${HIGHEST_ZONE}.`;
export const BAD_SCOPE = `Choose all zones or a zone from 0 to ${HIGHEST_ZONE}.`;

export interface AccessOutcome {
  readonly ok: boolean;
  readonly text: string;
}

const refused = (text: string): AccessOutcome => ({ ok: false, text });

const permission = (ch: Character, scope: number, owner: boolean, grant: Grant): JsonObject => ({
  name: ch.name,
  scope,
  owner,
  grantor: grant.grantor,
  grantedAt: grant.grantedAt,
});

/** The zones rights can name: the world's zones from 0 to 999. */
export const accessZones = (game: Game): number[] =>
  game.world.def.zones.map((zone) => zone.vnum).filter((vnum) => vnum >= 0 && vnum <= HIGHEST_ZONE);

/** Every grant and ownership, by character in the accounts file's order, all-zone grants first. */
export function accessList(game: Game): JsonObject {
  const rows: JsonValue[] = game.everyCharacter().flatMap((ch) => {
    const { all, zones, owned } = ch.building;
    return [
      ...(all ? [permission(ch, ALL_ZONES, false, all)] : []),
      ...[...zones].sort(([a], [b]) => a - b).map(([zone, grant]) => permission(ch, zone, false, grant)),
      ...[...owned].sort(([a], [b]) => a - b).map(([zone, grant]) => permission(ch, zone, true, grant)),
    ];
  });
  const count = rows.length;
  return {
    ok: true,
    text: `${count} builder permission${count === 1 ? '' : 's'}.`,
    rows,
    zones: accessZones(game),
  };
}

/** The immortal a right is given to, or the sentence why there is none. */
function immortalNamed(game: Game, name: unknown): Character | string {
  if (typeof name !== 'string' || !BUILDER_NAME.test(name.trim())) return BAD_BUILDER_NAME;
  const ch = game.character(name.trim());
  if (!ch) return `There is no character named ${name.trim()}.`;
  if (ch.level < IMMORTAL_LEVEL) return `${ch.name} is a mortal; only immortals build.`;
  return ch;
}

/** A zone of the world by the number asked, or the sentence why not. */
function zoneAsked(game: Game, zone: unknown): number | string {
  const number = typeof zone === 'string' && /^\d+$/.test(zone.trim()) ? Number(zone) : zone;
  if (typeof number !== 'number' || !Number.isInteger(number) || number < 0 || number > HIGHEST_ZONE)
    return BAD_ZONE;
  return accessZones(game).includes(number) ? number : `There is no zone ${number}.`;
}

/** "all" (or -1) for every zone, else a zone of the world. */
function scopeAsked(game: Game, scope: unknown): number | string {
  if (scope === 'all' || scope === ALL_ZONES) return ALL_ZONES;
  const zone = zoneAsked(game, scope);
  return zone === BAD_ZONE ? BAD_SCOPE : zone;
}

/** Tells a playing character what changed and sends its status, which says whether it still builds. */
function tell(game: Game, ch: Character, text: string): void {
  ch.session?.print(`${text}\n`);
  game.sendStatus(ch);
}

const where = (scope: number): string => (scope === ALL_ZONES ? 'every zone' : `zone ${scope}`);

/** The immortal and the scope a grant or a revocation names, or the sentence why not. */
function grantAsked(game: Game, name: unknown, scope: unknown): { ch: Character; zone: number } | string {
  const ch = immortalNamed(game, name);
  if (typeof ch === 'string') return ch;
  const zone = scopeAsked(game, scope);
  return typeof zone === 'string' ? zone : { ch, zone };
}

export function grantAccess(game: Game, by: Character, name: unknown, scope: unknown): AccessOutcome {
  const asked = grantAsked(game, name, scope);
  if (typeof asked === 'string') return refused(asked);
  const { ch, zone } = asked;
  const rights = ch.building;
  const held = zone === ALL_ZONES ? rights.all : rights.zones.get(zone);
  if (held) return refused(`${ch.name} already has a grant for ${where(zone)}.`);
  const grant: Grant = { grantor: by.name, grantedAt: Math.floor(Date.now() / 1000) };
  if (zone === ALL_ZONES) rights.all = grant;
  else rights.zones.set(zone, grant);
  tell(game, ch, `${by.name} lets you build in ${where(zone)}.`);
  return { ok: true, text: `${ch.name} may now build in ${where(zone)}.` };
}

export function revokeAccess(game: Game, by: Character, name: unknown, scope: unknown): AccessOutcome {
  const asked = grantAsked(game, name, scope);
  if (typeof asked === 'string') return refused(asked);
  const { ch, zone } = asked;
  const rights = ch.building;
  // Taking away what is not there succeeds: the character is left without that grant either way.
  if (!(zone === ALL_ZONES ? rights.all : rights.zones.has(zone)))
    return { ok: true, text: `${ch.name} had no grant for ${where(zone)}.` };
  if (zone === ALL_ZONES) rights.all = null;
  else rights.zones.delete(zone);
  tell(game, ch, `${by.name} takes back your grant to build in ${where(zone)}.`);
  const still = zone !== ALL_ZONES && rights.buildsIn(zone);
  return {
    ok: true,
    text: still
      ? `${ch.name} no longer has a grant for zone ${zone}, but still builds there through another permission.`
      : `${ch.name} no longer has a grant for ${where(zone)}.`,
  };
}

/** Gives a zone to an owner, or to nobody with the name "none". */
export function setZoneOwner(game: Game, by: Character, name: unknown, zone: unknown): AccessOutcome {
  const asked = zoneAsked(game, zone);
  if (typeof asked === 'string') return refused(asked);
  const clearing = typeof name === 'string' && name.trim().toLowerCase() === 'none';
  const owner = clearing ? null : immortalNamed(game, name);
  if (typeof owner === 'string') return refused(owner);
  const previous = game.everyCharacter().find((ch) => ch.building.owned.has(asked));
  if (previous === owner && owner) return refused(`${owner.name} already owns zone ${asked}.`);
  if (previous) {
    previous.building.owned.delete(asked);
    tell(game, previous, `${by.name} hands zone ${asked} to ${owner?.name ?? 'nobody'}.`);
  }
  if (!owner) return { ok: true, text: `Zone ${asked} has no owner now.` };
  owner.building.owned.set(asked, { grantor: by.name, grantedAt: Math.floor(Date.now() / 1000) });
  tell(game, owner, `${by.name} makes you the owner of zone ${asked}.`);
  return { ok: true, text: `Zone ${asked} now belongs to ${owner.name}.` };
}
