// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { idleSessionData, type SessionData } from './sessionData';
import {
  accountRequest,
  accountTexts,
  errorMessage,
  normalizeTypography,
  sessionIdentity,
  type AccountSession,
} from './accountRequest';

const loggedIn: SessionData = {
  ...idleSessionData,
  state: 'connected',
  epoch: 2,
  status: { name: 'Aldric', account: 'Harth' },
};

/** A session whose requests are logged and answered by `answer`, which may change the session first. */
function sessionWith(
  answer: (session: { data: SessionData }) => unknown,
  data: SessionData = loggedIn,
  directApi = true,
) {
  const sent: [string, unknown][] = [];
  const session: AccountSession & { data: SessionData } = {
    data,
    directApi,
    request: (method, params) => {
      sent.push([method, params]);
      return Promise.resolve().then(() => answer(session));
    },
  };
  return { session, sent };
}

const reply = (pkg: string, data: unknown) => ({
  events: [
    { package: 'Other', data: {} },
    { package: pkg, data },
  ],
});

describe('an account request', () => {
  it('returns the data of the first reply event of the package', async () => {
    const { session, sent } = sessionWith(() => reply('Account.Data', { account: 'Harth' }));
    await expect(accountRequest(session, 'Account.Get', 'Account.Data')).resolves.toEqual({
      account: 'Harth',
    });
    expect(sent).toEqual([['Account.Get', {}]]);
  });

  it.each([
    [
      'a session that is not connected',
      { ...loggedIn, state: 'closed' as const },
      true,
      accountTexts.notLoggedIn,
    ],
    ['a connection without a character', { ...loggedIn, status: null }, true, accountTexts.notLoggedIn],
    ['a telnet connection', loggedIn, false, accountTexts.needsDirect],
  ])('refuses %s without asking', async (_case, data, directApi, message) => {
    const { session, sent } = sessionWith(() => reply('Account.Data', {}), data, directApi);
    await expect(accountRequest(session, 'Account.Get', 'Account.Data')).rejects.toThrow(message);
    expect(sent).toEqual([]);
  });

  it.each([
    [
      'another character',
      (s: { data: SessionData }) => (s.data = { ...s.data, status: { name: 'Mirelle', account: 'Harth' } }),
    ],
    [
      'another account',
      (s: { data: SessionData }) => (s.data = { ...s.data, status: { name: 'Aldric', account: 'Ivy' } }),
    ],
    ['a new connection', (s: { data: SessionData }) => (s.data = { ...s.data, epoch: 3 })],
  ])('drops an answer that arrives after a change to %s', async (_case, change) => {
    const { session } = sessionWith((s) => {
      change(s);
      return reply('Account.Data', {});
    });
    await expect(accountRequest(session, 'Account.Get', 'Account.Data')).rejects.toThrow(
      accountTexts.changed,
    );
  });

  it.each([
    ['no events', {}],
    ['no event of the package', reply('Account.Other', {})],
    ['data that is not an object', reply('Account.Data', 'Harth')],
  ])('calls an answer with %s incomplete', async (_case, answer) => {
    const { session } = sessionWith(() => answer);
    await expect(accountRequest(session, 'Account.Get', 'Account.Data')).rejects.toThrow(
      accountTexts.incomplete,
    );
  });

  it('passes the request failure through', async () => {
    const { session } = sessionWith(() => {
      throw new Error('The engine did not answer Account.Get.');
    });
    await expect(accountRequest(session, 'Account.Get', 'Account.Data')).rejects.toThrow(
      'The engine did not answer Account.Get.',
    );
  });

  it('straightens the typography of an alias command only', async () => {
    const { session, sent } = sessionWith(() => reply('Account.Aliases', {}));
    await accountRequest(session, 'Account.Aliases.Set', 'Account.Aliases', {
      command: 'say \u201Chi\u201D\u00A0it\u2019s',
    });
    await accountRequest(session, 'Account.Note', 'Account.Aliases', { command: '\u201Chi\u201D' });
    expect(sent).toEqual([
      ['Account.Aliases.Set', { command: 'say "hi" it\'s' }],
      ['Account.Note', { command: '\u201Chi\u201D' }],
    ]);
  });
});

describe('small helpers of the account tools', () => {
  it('straighten quotes and spaces', () => {
    expect(normalizeTypography('\u2018a\u2019 \u201Cb\u201D\u00A0c\u202Fd')).toBe('\'a\' "b" c d');
  });

  it('name a session by connection, state, character and account', () => {
    expect(sessionIdentity({ data: loggedIn })).toBe('[2,"connected","Aldric","Harth"]');
  });

  it('read a failure message', () => {
    expect(errorMessage(new Error('Lost.'))).toBe('Lost.');
    expect(errorMessage('Plain.')).toBe('Plain.');
  });
});
