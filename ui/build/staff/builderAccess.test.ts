// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { ScriptedSession } from '../../testing/builderTesting';
import type { SessionData } from '../../session/sessionData';
import {
  INVALID_ACCESS_LIST,
  INVALID_ACCESS_RESPONSE,
  INVALID_CHANGE,
  INVALID_PERMISSION_RECORD,
  INVALID_ZONE_LIST,
  accessChangeRequest,
  accessContextKey,
  accessEligible,
  accessPayload,
  changeButtonLabel,
  checkAccessList,
  grantedAtLabel,
  grantorLabel,
  permissionType,
  scopeLabel,
  type AccessChange,
} from './builderAccess';

const eligible: Partial<SessionData> = {
  state: 'connected',
  epoch: 3,
  status: { name: 'Tavrin', level: 39 },
  engineFeatures: { 'builder.access': { status: 'implemented' } },
};

function sessionWith(patch: Partial<SessionData>, target: 'direct' | 'telnet' = 'direct') {
  const session = new ScriptedSession('s7', target, () => Promise.resolve({}));
  session.update({ ...eligible, ...patch });
  return session;
}

describe('who may manage builder access', () => {
  it.each<[string, Partial<SessionData>, 'direct' | 'telnet', boolean]>([
    ['a level-39 engine session with the feature', {}, 'direct', true],
    ['an implementor', { status: { name: 'Tavrin', level: 40 } }, 'direct', true],
    ['a telnet session', {}, 'telnet', false],
    ['a session still connecting', { state: 'connecting' }, 'direct', false],
    ['level 38', { status: { name: 'Tavrin', level: 38 } }, 'direct', false],
    ['a level given as text', { status: { name: 'Tavrin', level: '40' } }, 'direct', false],
    ['a fractional level', { status: { name: 'Tavrin', level: 39.5 } }, 'direct', false],
    ['no status', { status: null }, 'direct', false],
    [
      'a partly ported feature',
      { engineFeatures: { 'builder.access': { status: 'partial' } } },
      'direct',
      false,
    ],
    ['no feature report', { engineFeatures: undefined }, 'direct', false],
  ])('%s: %s', (_, patch, target, expected) => {
    const session = sessionWith(patch, target);
    expect(accessEligible(session)).toBe(expected);
    expect(accessContextKey(session)).toBe(
      expected ? `s7|3|Tavrin|${String(session.data.status?.level)}` : undefined,
    );
  });
});

const event = (pkg: string, data: unknown) => ({ package: pkg, data });

describe('the single Builder.Access payload of a reply', () => {
  it('takes the one Builder.Access event among others', () => {
    const reply = { events: [event('Builder.Result', { ok: true }), event('Builder.Access', { ok: true })] };
    expect(accessPayload(reply)).toEqual({ ok: true });
  });

  it.each<[string, unknown]>([
    ['no object', 'ok'],
    ['no event list', { events: {} }],
    ['an event that is no object', { events: [event('Builder.Access', {}), 7] }],
    ['no Builder.Access event', { events: [event('Builder.Result', {})] }],
    ['two Builder.Access events', { events: [event('Builder.Access', {}), event('Builder.Access', {})] }],
    ['an event without data', { events: [{ package: 'Builder.Access' }] }],
  ])('refuses %s', (_, reply) => {
    expect(() => accessPayload(reply)).toThrow(INVALID_ACCESS_RESPONSE);
  });
});

const row = { name: 'Oskel', scope: 12, owner: false, grantor: 'Tavrin', grantedAt: 1_700_000_000 };
const list = (patch: Record<string, unknown>) => ({
  ok: true,
  text: '',
  rows: [row],
  zones: [0, 12, 999],
  ...patch,
});

describe('checking an access list', () => {
  it('keeps a valid list with an all-zone row', () => {
    const allZones = { ...row, scope: -1, owner: true, grantedAt: 0, grantor: '' };
    expect(checkAccessList(list({ rows: [row, allZones], text: '2 rows' }))).toEqual({
      rows: [row, allZones],
      zones: [0, 12, 999],
      text: '2 rows',
    });
  });

  it.each<[string, Record<string, unknown>, string]>([
    ['a refusal with its text', { ok: false, text: 'You may not list access.' }, 'You may not list access.'],
    ['a refusal without text', { ok: false, text: '' }, INVALID_ACCESS_LIST],
    ['missing rows', { rows: undefined }, INVALID_ACCESS_LIST],
    ['zones that are no list', { zones: '12' }, INVALID_ACCESS_LIST],
    ['text that is no text', { text: 4 }, INVALID_ACCESS_LIST],
    ['a 20-letter name', { rows: [{ ...row, name: 'Abcdefghijklmnopqrst' }] }, INVALID_PERMISSION_RECORD],
    ['a name with a digit', { rows: [{ ...row, name: 'Oskel2' }] }, INVALID_PERMISSION_RECORD],
    ['scope -2', { rows: [{ ...row, scope: -2 }] }, INVALID_PERMISSION_RECORD],
    ['scope 1000', { rows: [{ ...row, scope: 1000 }] }, INVALID_PERMISSION_RECORD],
    ['owner as text', { rows: [{ ...row, owner: 'yes' }] }, INVALID_PERMISSION_RECORD],
    ['no grantor', { rows: [{ ...row, grantor: null }] }, INVALID_PERMISSION_RECORD],
    ['a negative time', { rows: [{ ...row, grantedAt: -1 }] }, INVALID_PERMISSION_RECORD],
    [
      'a time beyond safe whole numbers',
      { rows: [{ ...row, grantedAt: 2 ** 60 }] },
      INVALID_PERMISSION_RECORD,
    ],
    ['a row that is no object', { rows: [null] }, INVALID_PERMISSION_RECORD],
    ['zone 1000', { zones: [1000] }, INVALID_ZONE_LIST],
    ['a fractional zone', { zones: [1.5] }, INVALID_ZONE_LIST],
  ])('refuses %s', (_, patch, message) => {
    expect(() => checkAccessList(list(patch))).toThrow(message);
  });
});

describe('checking a change before it is sent', () => {
  it.each<[string, AccessChange, string, Record<string, unknown>]>([
    [
      'a grant on all zones',
      { action: 'grant', name: ' Oskel ', scope: 'all' },
      'Builder.Access.Grant',
      { name: 'Oskel', scope: 'all' },
    ],
    [
      'a revocation of one zone',
      { action: 'revoke', name: 'Oskel', scope: 0 },
      'Builder.Access.Revoke',
      { name: 'Oskel', scope: 0 },
    ],
    [
      'an owner',
      { action: 'owner', name: 'Oskel', zone: 999 },
      'Builder.Access.Owner',
      { name: 'Oskel', zone: 999 },
    ],
    [
      'no owner, in any case',
      { action: 'owner', name: 'NoNe', zone: 12 },
      'Builder.Access.Owner',
      { name: 'NoNe', zone: 12 },
    ],
    [
      'a 19-letter name',
      { action: 'grant', name: 'Abcdefghijklmnopqrs', scope: 5 },
      'Builder.Access.Grant',
      { name: 'Abcdefghijklmnopqrs', scope: 5 },
    ],
  ])('sends %s', (_, change, method, params) => {
    expect(accessChangeRequest(change)).toEqual({ method, params });
  });

  it.each<[string, AccessChange]>([
    ['a 20-letter name', { action: 'grant', name: 'Abcdefghijklmnopqrst', scope: 'all' }],
    ['a blank name', { action: 'grant', name: '  ', scope: 'all' }],
    ['zone 1000', { action: 'revoke', name: 'Oskel', scope: 1000 }],
    ['an owner without a zone', { action: 'owner', name: 'Oskel', zone: undefined }],
    ['an owner of all zones', { action: 'owner', name: 'Oskel', zone: -1 }],
  ])('refuses %s', (_, change) => {
    expect(() => accessChangeRequest(change)).toThrow(INVALID_CHANGE);
  });
});

it.each([
  [-1, 'All zones'],
  [0, 'Zone 0'],
  [120, 'Zone 120'],
])('scope %s reads %s', (scope, label) => {
  expect(scopeLabel(scope)).toBe(label);
});

describe('the texts of a permission row and the change button', () => {
  it.each([
    [{ owner: true, grantor: '', grantedAt: 0 }, 'Owner', 'unknown', 'unknown'],
    [{ owner: false, grantor: 'Tavrin', grantedAt: 0 }, 'Grant', 'Tavrin', 'unknown'],
  ])('%o reads %s by %s at %s', (row, type, grantor, at) => {
    expect([permissionType(row), grantorLabel(row.grantor), grantedAtLabel(row.grantedAt)]).toEqual([
      type,
      grantor,
      at,
    ]);
  });

  it('gives a known time as a local date', () => {
    expect(grantedAtLabel(1_700_000_000)).toBe(new Date(1_700_000_000_000).toLocaleString());
  });

  it.each<[AccessChange['action'], boolean, string]>([
    ['grant', false, 'Grant'],
    ['revoke', false, 'Revoke'],
    ['owner', false, 'Set owner'],
    ['owner', true, 'Working…'],
  ])('the %s button, busy %s, reads %s', (action, busy, label) => {
    expect(changeButtonLabel(action, busy)).toBe(label);
  });
});
