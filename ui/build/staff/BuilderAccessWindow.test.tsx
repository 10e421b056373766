import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ScriptedSession, settle } from '../../testing/builderTesting';
import { elementOf, pretendLayout, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { CHANGE_SAVED_LIST_STALE } from './builderAccess';
import { ACCESS_LOCKED, BuilderAccessWindow } from './BuilderAccessWindow';

let rendered: Rendered | undefined;
let restoreLayout: (() => void) | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  restoreLayout?.();
  restoreLayout = undefined;
});

const rows = [
  { name: 'Quill', scope: 12, owner: false, grantor: 'Vorhal', grantedAt: 0 },
  { name: 'Oskel', scope: -1, owner: false, grantor: '', grantedAt: 1_700_000_000 },
  { name: 'Quill', scope: 31, owner: true, grantor: 'Vorhal', grantedAt: 0 },
];
const listing = { ok: true, text: '', rows, zones: [12, 31, 32] };
const reply = (data: unknown) => ({ events: [{ package: 'Builder.Access', data }] });

type Answer = (method: string, params: Readonly<Record<string, unknown>>) => Promise<unknown>;

/** An implementor's engine session whose game answers with `answer`. */
function implementor(answer: Answer, level = 40, feature = 'implemented') {
  const session = new ScriptedSession('s1', 'direct', answer);
  session.update({
    status: { name: 'Vorhal', level },
    engineFeatures: { 'builder.access': { status: feature as 'implemented' } },
  });
  return session;
}

async function show(session: ScriptedSession, onClose = vi.fn()) {
  restoreLayout = pretendLayout();
  rendered = renderInPage(<BuilderAccessWindow session={session} onClose={onClose} />);
  await act(settle);
  return onClose;
}

const dialog = () => elementOf('[role="dialog"][aria-label="Builder access"]');
const button = (name: string) =>
  [...dialog().querySelectorAll('button')].find((each) => each.textContent === name) as HTMLButtonElement;
const labelled = <E extends HTMLElement>(text: string): E => {
  const label = [...dialog().querySelectorAll('label')].find((each) => each.textContent?.startsWith(text));
  const control = label?.querySelector('input,select');
  if (!control) throw new Error(`No control labelled ${text}.`);
  return control as E;
};
function choose(select: HTMLSelectElement, value: string) {
  act(() => {
    select.value = value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
}
const cells = () =>
  [...dialog().querySelectorAll('table[aria-label="Builder permissions"] tbody tr')].map((row) =>
    [...row.querySelectorAll('td')].map((cell) => cell.textContent),
  );

describe('the permission list', () => {
  it('shows each permission with its scope, type, grantor and time', async () => {
    await show(implementor(() => Promise.resolve(reply(listing))));
    expect(dialog().querySelector('.staff-who')?.textContent).toBe('Vorhal · level 40');
    expect(cells()).toEqual([
      ['Quill', 'Zone 12', 'Grant', 'Vorhal', 'unknown'],
      ['Oskel', 'All zones', 'Grant', 'unknown', new Date(1_700_000_000_000).toLocaleString()],
      ['Quill', 'Zone 31', 'Owner', 'Vorhal', 'unknown'],
    ]);
    expect([...labelled<HTMLSelectElement>('Scope').options].map((option) => option.text)).toEqual([
      'All zones',
      'Zone 12',
      'Zone 31',
      'Zone 32',
    ]);
  });

  it.each([
    ['a level-38 character', 38, 'implemented'],
    ['an engine without the feature', 40, 'partial'],
  ])('is not offered to %s, and nothing is asked', async (_case, level, feature) => {
    const answer = vi.fn(() => Promise.resolve(reply(listing)));
    await show(implementor(answer, level, feature));
    expect(dialog().textContent).toContain(
      'Builder access management requires a connected direct engine session at level 39 or higher with the builder.access capability.',
    );
    expect(dialog().querySelector('table')).toBeNull();
    expect(answer).not.toHaveBeenCalled();
  });
});

describe('changing access', () => {
  it.each([
    [
      'a grant over all zones',
      'grant',
      'Tamsin',
      'all',
      'Builder.Access.Grant',
      { name: 'Tamsin', scope: 'all' },
    ],
    [
      'a revocation of one zone',
      'revoke',
      'Quill',
      '31',
      'Builder.Access.Revoke',
      { name: 'Quill', scope: 31 },
    ],
    [
      'clearing an owner with none',
      'owner',
      'none',
      '31',
      'Builder.Access.Owner',
      { name: 'none', zone: 31 },
    ],
  ])('sends %s and reads the list again', async (_case, action, name, where, method, params) => {
    const sent: [string, unknown][] = [];
    const session = implementor((asked, given) => {
      sent.push([asked, given]);
      return Promise.resolve(reply(asked === 'Builder.Access.List' ? listing : { ok: true, text: 'Done.' }));
    });
    await show(session);
    choose(labelled('Operation'), action);
    typeInto(labelled(action === 'owner' ? 'Owner name (or none)' : 'Builder name'), name);
    choose(labelled(action === 'owner' ? 'Zone' : 'Scope'), where);
    const send = button({ grant: 'Grant', revoke: 'Revoke', owner: 'Set owner' }[action] ?? '');
    expect(send.disabled).toBe(false);
    act(() => send.click());
    await act(settle);
    expect(sent.slice(1)).toEqual([
      [method, params],
      ['Builder.Access.List', {}],
    ]);
    expect(dialog().querySelector('[role="status"]')?.textContent).toBe('Done.');
  });

  it('asks for a zone before setting an owner', async () => {
    await show(implementor(() => Promise.resolve(reply(listing))));
    choose(labelled('Operation'), 'owner');
    typeInto(labelled('Owner name (or none)'), 'Quill');
    expect(button('Set owner').disabled).toBe(true);
    expect(labelled<HTMLSelectElement>('Zone').options[0]?.text).toBe('Choose zone');
    choose(labelled('Zone'), '12');
    expect(button('Set owner').disabled).toBe(false);
  });

  it('locks further changes when the list cannot be read after a saved change, until a refresh reads it', async () => {
    let lists = 0;
    const session = implementor((method) => {
      if (method !== 'Builder.Access.List') return Promise.resolve(reply({ ok: true, text: '' }));
      lists += 1;
      return lists === 2
        ? Promise.reject(new Error('The game did not answer.'))
        : Promise.resolve(reply(listing));
    });
    await show(session);
    typeInto(labelled('Builder name'), 'Tamsin');
    act(() => button('Grant').click());
    await act(settle);
    expect(dialog().textContent).toContain(CHANGE_SAVED_LIST_STALE);
    expect(dialog().textContent).toContain(ACCESS_LOCKED);
    expect(button('Grant').disabled).toBe(true);
    act(() => button('Refresh list').click());
    await act(settle);
    expect(dialog().textContent).not.toContain(ACCESS_LOCKED);
    expect(button('Grant').disabled).toBe(false);
  });
});

describe('the keyboard', () => {
  it('starts on the dialog, keeps Tab inside it, and Escape closes unless busy', async () => {
    let finish: (value: unknown) => void = () => undefined;
    const session = implementor(() => new Promise((resolve) => (finish = resolve)));
    const onClose = await show(session);
    expect(document.activeElement).toBe(dialog());
    const press = (key: string, shiftKey = false) =>
      act(() => {
        (document.activeElement ?? dialog()).dispatchEvent(
          new KeyboardEvent('keydown', { key, shiftKey, bubbles: true, cancelable: true }),
        );
      });
    press('Escape');
    expect(onClose).not.toHaveBeenCalled();
    finish(reply(listing));
    await act(settle);
    button('Done').focus();
    press('Tab');
    expect(document.activeElement?.textContent).toBe('Close');
    press('Tab', true);
    expect(document.activeElement?.textContent).toBe('Done');
    press('Escape');
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
