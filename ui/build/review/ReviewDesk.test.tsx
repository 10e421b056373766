import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ScriptedSession } from '../../testing/builderTesting';
import { engineReply } from '../../testing/editModelTesting';
import { reviewPageFixture, reviewSession } from '../../testing/reviewTesting';
import { renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { ReviewDesk } from './ReviewDesk';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  localStorage.clear();
});

async function show(session: ScriptedSession, view: 'guided' | 'browse' = 'guided') {
  rendered = renderInPage(
    <ReviewDesk
      sessions={[session]}
      names={new Map([[session.id, 'Tavrin']])}
      onClose={vi.fn()}
      onEdit={vi.fn()}
      initialView={view}
    />,
  );
  await settle();
}

/** Lets the scripted game's answers arrive and the desk draw them. */
const settle = () =>
  act(async () => {
    for (let turn = 0; turn < 5; turn += 1) await Promise.resolve();
  });

const button = (name: string | RegExp) => {
  const found = Array.from(document.querySelectorAll('button')).find((each) =>
    typeof name === 'string' ? each.textContent === name : name.test(each.textContent ?? ''),
  );
  if (!found) throw new Error(`No button reads ${String(name)}.`);
  return found;
};
const click = async (name: string | RegExp) => {
  await act(async () => button(name).click());
  await settle();
};
const text = () => document.body.textContent ?? '';
const lastRequest = (session: ScriptedSession) => session.requests.at(-1);

describe('the Review Desk', () => {
  it('asks for an implementor of a reviewer account when none is connected', async () => {
    const session = reviewSession();
    session.update({ status: { name: 'Tavrin', level: 39, builder: false } });
    await show(session);
    expect(text()).toContain('Connect an implementor from Tavrin’s or Oskel’s account.');
    expect(session.requests).toEqual([]);
  });

  it.each<[string, 'guided' | 'browse', () => Promise<void>, string, Record<string, unknown>, string]>([
    [
      'hands Tavrin’s gear on from his To do',
      'guided',
      () => click('Ready for review & continue'),
      'Builder.Reviews.Ready',
      { mob: 3263, key: 'item:3224', version: 1, fingerprint: 'f1' },
      'Your approval is recorded and the saved version is ready for the other reviewer.',
    ],
    [
      'approves the fight Oskel marked ready',
      'browse',
      async () => {
        await click(/^the goblin chieftain/);
        await click('Approve this version');
      },
      'Builder.Reviews.Approve',
      { mob: 3263, key: 'fight:3263', version: 2, fingerprint: 'f2' },
      'Your approval is recorded.',
    ],
    [
      'posts a note flagged for Oskel',
      'browse',
      async () => {
        await click(/^the goblin chieftain/);
        await act(async () =>
          typeInto(document.querySelector('textarea') as HTMLTextAreaElement, 'Check the breath.'),
        );
        await click('Post comment');
      },
      'Builder.Reviews.Comment',
      { mob: 3263, key: 'fight:3263', version: 2, text: 'Check the breath.', notify: true },
      'Note saved.',
    ],
    [
      'marks Oskel’s note for Tavrin addressed',
      'browse',
      async () => {
        await click(/^the goblin chieftain/);
        await click('Mark addressed');
      },
      'Builder.Reviews.Resolve',
      { key: 'fight:3263', event: 2 },
      'Comment marked addressed.',
    ],
  ])('%s', async (_, view, steps, pkg, sent, status) => {
    const session = reviewSession();
    await show(session, view);
    await steps();
    expect(lastRequest(session)).toMatchObject({ pkg, data: sent });
    expect(document.querySelector('[role="status"]')?.textContent).toBe(status);
    expect(document.querySelector('textarea')?.value ?? '').toBe('');
  });

  it('reads the page again after a refused operation, then shows the game’s sentence', async () => {
    const page = reviewPageFixture();
    const session = new ScriptedSession('s1', 'direct', async (method) =>
      method === 'Builder.Reviews.Ready'
        ? engineReply([
            ['Builder.Result', { ok: false, message: 'Only Oskel marks this work ready for review.' }],
          ])
        : engineReply([['Builder.Reviews', page]]),
    );
    session.update({ status: { name: 'Tavrin', level: 40, builder: false } });
    await show(session);
    await click('Ready for review & continue');
    expect(session.requests.slice(-2).map((request) => request.pkg)).toEqual([
      'Builder.Reviews.Ready',
      'Builder.Reviews.Get',
    ]);
    expect(document.querySelector('[role="alert"]')?.textContent).toBe(
      'Only Oskel marks this work ready for review.',
    );
  });

  it.each([
    [
      'Oskel’s proposals · 1',
      { mob: null, archived: false, key: '', proposalKey: 'item:3224' },
      'The Glimmer Cave · #3224 · hold',
    ],
    ['Archived history · 1', { mob: null, archived: true, key: 'drop:3263:3090' }, 'Drop rates · #3090'],
  ])('lists the rows of %s and reads the first one', async (queue, asked, line) => {
    const session = reviewSession();
    await show(session, 'browse');
    await click(queue);
    expect(lastRequest(session)).toEqual({ pkg: 'Builder.Reviews.Get', data: asked });
    expect(text()).toContain(line);
  });

  it.each([
    ['Notes for you', 'Comments for me · 1'],
    ['Other items & proposals', 'Oskel’s proposals · 1'],
  ])('leaves the guided view by "%s" for the queue %s', async (link, queue) => {
    await show(reviewSession());
    await click(link);
    expect(button(queue).getAttribute('aria-pressed')).toBe('true');
  });

  it('remembers an unposted note per review while switching between them', async () => {
    await show(reviewSession(), 'browse');
    await click(/^the goblin chieftain/);
    await act(async () =>
      typeInto(document.querySelector('textarea') as HTMLTextAreaElement, 'Half a thought'),
    );
    await click(/^Gear/);
    expect(document.querySelector('textarea')?.value).toBe('');
    await click(/^Fight/);
    expect(document.querySelector('textarea')?.value).toBe('Half a thought');
  });
});
