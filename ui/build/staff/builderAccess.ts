/**
 * Who may manage builder rights, and the rules every access list and change must pass: a builder name is 1
 * to 19 letters, a zone is 0 to 999, and scope -1 stands for all zones.
 */
import type { BuilderSession } from '../../session/builder/builderSession';
import { isJsonRecord, isWholeIn } from '../../common/jsonShape';
import { statusName } from '../../session/sessionData';

export const ACCESS_NEEDS_ELIGIBLE_SESSION =
  'Builder access requires a connected direct engine session at level 39 or higher.';
export const INVALID_ACCESS_RESPONSE = 'The engine returned an invalid builder access response.';
export const INVALID_ACCESS_LIST = 'The engine returned an invalid builder access list.';
export const INVALID_PERMISSION_RECORD = 'The engine returned an invalid builder permission record.';
export const INVALID_ZONE_LIST = 'The engine returned an invalid builder zone list.';
export const INVALID_CHANGE = 'Enter a valid builder name and zone.';
export const CHANGE_FAILED = 'The builder access change failed.';
export const CHANGE_SAVED = 'Builder access saved.';
export const CHANGE_SAVED_LIST_STALE =
  'The change was saved, but the access list could not be refreshed. Reload the permission list before making another access change.';

/** The engine feature that offers builder-access management. */
export const ACCESS_FEATURE = 'builder.access';
const ACCESS_LEVEL = 39;
/** Scope of a permission over every zone. */
export const ALL_ZONES = -1;

export interface BuilderPermission {
  readonly name: string;
  /** -1 for all zones, else a zone number. */
  readonly scope: number;
  /** Zone ownership rather than a grant. */
  readonly owner: boolean;
  readonly grantor: string;
  /** Unix seconds; 0 when unknown. */
  readonly grantedAt: number;
}

export interface BuilderAccessList {
  readonly rows: readonly BuilderPermission[];
  readonly zones: readonly number[];
  readonly text: string;
}

/** A change as the form asks for it: grants and revocations name a scope, an owner change a zone. */
export type AccessChange =
  | { readonly action: 'grant' | 'revoke'; readonly name: string; readonly scope: 'all' | number }
  | { readonly action: 'owner'; readonly name: string; readonly zone: number | undefined };

/** The engine request of a checked change. */
export interface AccessChangeRequest {
  readonly method: 'Builder.Access.Grant' | 'Builder.Access.Revoke' | 'Builder.Access.Owner';
  readonly params: Readonly<Record<string, unknown>>;
}

export const isBuilderName = (name: unknown): name is string =>
  typeof name === 'string' && /^[A-Za-z]{1,19}$/.test(name);

export const isZoneNumber = (zone: unknown): zone is number => isWholeIn(zone, 0, 999);

const levelOf = (session: BuilderSession): unknown => session.data.status?.level;

/**
 * The session may manage builder rights: engine interface, connected, level 39 or more, and the engine
 * implements "builder.access".
 */
export function accessEligible(session: BuilderSession): boolean {
  const level = levelOf(session);
  return (
    session.directApi &&
    session.data.state === 'connected' &&
    isWholeIn(level, ACCESS_LEVEL) &&
    session.data.engineFeatures?.[ACCESS_FEATURE]?.status === 'implemented'
  );
}

const part = (value: unknown): string => (value === undefined || value === null ? '' : String(value));

/**
 * What identifies the eligible character's connection (session, epoch, name, level), so that a view
 * opened for one character is not reused for another; undefined when the session is not eligible.
 */
export function accessContextKey(session: BuilderSession): string | undefined {
  if (!accessEligible(session)) return undefined;
  return [session.id, part(session.data.epoch), part(statusName(session.data)), part(levelOf(session))].join(
    '|',
  );
}

/**
 * Everything an access store's answers depend on: a change of any part (reconnect, another character, a
 * level or feature change) makes every answer in flight stale.
 */
export function accessStoreKey(session: BuilderSession): string {
  return [
    session.id,
    session.directApi ? 'direct' : 'other',
    session.data.state,
    part(session.data.epoch),
    part(statusName(session.data)),
    part(levelOf(session)),
    part(session.data.engineFeatures?.[ACCESS_FEATURE]?.status),
  ].join('|');
}

/** The single "Builder.Access" payload of an engine reply. */
export function accessPayload(reply: unknown): Readonly<Record<string, unknown>> {
  if (!isJsonRecord(reply) || !Array.isArray(reply.events)) throw new Error(INVALID_ACCESS_RESPONSE);
  const events: unknown[] = reply.events;
  if (!events.every(isJsonRecord)) throw new Error(INVALID_ACCESS_RESPONSE);
  const matching = events.filter((event) => isJsonRecord(event) && event.package === 'Builder.Access');
  const data = matching.length === 1 && isJsonRecord(matching[0]) ? matching[0].data : undefined;
  if (!isJsonRecord(data)) throw new Error(INVALID_ACCESS_RESPONSE);
  return data;
}

function checkPermission(row: unknown): BuilderPermission {
  if (
    !isJsonRecord(row) ||
    !isBuilderName(row.name) ||
    !(row.scope === ALL_ZONES || isZoneNumber(row.scope)) ||
    typeof row.owner !== 'boolean' ||
    typeof row.grantor !== 'string' ||
    !isWholeIn(row.grantedAt, 0)
  )
    throw new Error(INVALID_PERMISSION_RECORD);
  return {
    name: row.name,
    scope: row.scope,
    owner: row.owner,
    grantor: row.grantor,
    grantedAt: row.grantedAt,
  };
}

/** The list payload of "Builder.Access.List", checked record by record. */
export function checkAccessList(payload: Readonly<Record<string, unknown>>): BuilderAccessList {
  const { ok, text, rows, zones } = payload;
  if (ok !== true || typeof text !== 'string' || !Array.isArray(rows) || !Array.isArray(zones))
    throw new Error(typeof text === 'string' && text !== '' ? text : INVALID_ACCESS_LIST);
  const checkedRows = (rows as unknown[]).map(checkPermission);
  const zoneList: unknown[] = zones;
  if (!zoneList.every(isZoneNumber)) throw new Error(INVALID_ZONE_LIST);
  return { rows: checkedRows, zones: zoneList, text };
}

/** The engine request for a change, or the refusal "Enter a valid builder name and zone.". */
export function accessChangeRequest(change: AccessChange): AccessChangeRequest {
  const name = typeof change.name === 'string' ? change.name.trim() : '';
  if (change.action === 'owner') {
    const clearsOwner = name.toLowerCase() === 'none';
    if (!(clearsOwner || isBuilderName(name)) || !isZoneNumber(change.zone)) throw new Error(INVALID_CHANGE);
    return { method: 'Builder.Access.Owner', params: { name, zone: change.zone } };
  }
  if (!isBuilderName(name) || !(change.scope === 'all' || isZoneNumber(change.scope)))
    throw new Error(INVALID_CHANGE);
  const method = change.action === 'grant' ? 'Builder.Access.Grant' : 'Builder.Access.Revoke';
  return { method, params: { name, scope: change.scope } };
}

/** The outcome a change's payload reports: its ok and text, or an invalid response. */
export function checkChangeOutcome(payload: Readonly<Record<string, unknown>>): {
  ok: boolean;
  text: string;
} {
  if (typeof payload.ok !== 'boolean' || typeof payload.text !== 'string')
    throw new Error(INVALID_ACCESS_RESPONSE);
  return { ok: payload.ok, text: payload.text };
}

/** The "Scope" column: "All zones" or "Zone <n>". */
export const scopeLabel = (scope: number): string => (scope === ALL_ZONES ? 'All zones' : `Zone ${scope}`);

/** The "Type" column. */
export const permissionType = (row: Pick<BuilderPermission, 'owner'>): string =>
  row.owner ? 'Owner' : 'Grant';

/** The "Grantor" column. */
export const grantorLabel = (grantor: string): string => (grantor === '' ? 'unknown' : grantor);

/** The "Granted at" column in local date and time. */
export const grantedAtLabel = (grantedAt: number): string =>
  grantedAt === 0 ? 'unknown' : new Date(grantedAt * 1000).toLocaleString();

/** The change button's label: its action, or "Working…" while busy. */
export function changeButtonLabel(action: AccessChange['action'], busy: boolean): string {
  if (busy) return 'Working…';
  return { grant: 'Grant', revoke: 'Revoke', owner: 'Set owner' }[action];
}
