import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { elementOf, renderInPage, typeInto, type Rendered } from '../testing/testRender';
import { ChatLog, type ChannelLine } from './chatLog';
import { ChatPanel } from './ChatPanel';
import { testSession } from '../testing/gameSessionTesting';

let page: Rendered | undefined;
afterEach(() => {
  page?.unmount();
  page = undefined;
});

const line = (channel: string, talker: string, text: string, self = false): ChannelLine => ({
  channel,
  line: `\x1b[1;36m${talker}\x1b[0m: ${text}`,
  text,
  talker,
  self,
});

/** The panel over a log, speaking through a connected telnet session whose sent lines the test reads. */
function panel(sessions = 1) {
  const log = new ChatLog();
  const { session, pipes } = testSession('telnet');
  session.connect();
  pipes[0].handlers.open();
  page = renderInPage(
    <ChatPanel
      log={log}
      sessions={sessions === 0 ? [] : [session]}
      masterId="s1"
      names={new Map([['s1', 'Aldric']])}
    />,
  );
  const hear = (heard: ChannelLine, at = Date.now()) => act(() => log.hear('s1', heard, at));
  return { log, hear, sent: () => pipes[0].lines() };
}

const tab = (label: string) => {
  const found = [...document.querySelectorAll<HTMLButtonElement>('[role=tab]')].find((button) =>
    button.textContent?.startsWith(label),
  );
  if (found === undefined) throw new Error(`No tab ${label}.`);
  return found;
};
const shownTexts = () =>
  [...document.querySelectorAll('.chat-log p')].map((p) => p.textContent?.replace(/^\[\d\d:\d\d\] /, ''));
const say = (text: string) => {
  const field = elementOf<HTMLInputElement>('input[aria-label="Chat message"]');
  typeInto(field, text);
  act(() => {
    field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
  });
};

describe('the chat panel', () => {
  it('shows every channel on All, without colour codes, and an empty tab says so', () => {
    const { hear } = panel();
    hear(line('gossip', 'Orin', 'hail'));
    hear(line('gsay', 'Mirelle', 'heal me', true));
    expect(shownTexts()).toEqual(['[gossip] Orin: hail', '[gsay] Mirelle: heal me']);
    expect(document.querySelector('.chat-log p.ch-gsay.mine')).not.toBeNull();
    act(() => tab('Wiz').click());
    expect(shownTexts()).toEqual(['Nothing here yet. Chat from every character shows up in this panel.']);
  });

  it('counts unread messages on the tabs that show them, not on All or the selected tab', () => {
    const { hear } = panel();
    act(() => tab('Tells').click());
    hear(line('gossip', 'Orin', 'hail'));
    hear(line('tell', 'Orin', 'psst'));
    expect(tab('Public').textContent).toBe('Public1');
    expect(tab('All').textContent).toBe('All');
    expect(tab('Tells').textContent).toBe('Tells');
    act(() => tab('Public').click());
    expect(tab('Public').textContent).toBe('Public');
    expect(shownTexts()).toEqual(['[gossip] Orin: hail']);
  });

  it('turns web addresses into links', () => {
    const { hear } = panel();
    hear(line('gossip', 'Orin', 'see https://example.org/x.'));
    expect(elementOf<HTMLAnchorElement>('.chat-log a').getAttribute('href')).toBe('https://example.org/x');
  });

  it.each([
    ['Group', 'ready', ['gsay ready']],
    ['Group', 'tell Orin hi', ['tell Orin hi']],
    ['Room', 'gossip ok; drop all', ['gossip ok; drop all']],
    ['All', 'brb;quit', ['gossip brb;quit']],
  ])('on %s sends %j as one exact line', (label, text, expected) => {
    const { sent } = panel();
    act(() => tab(label).click());
    say(text);
    expect(sent()).toEqual(expected);
    expect(elementOf<HTMLInputElement>('input[aria-label="Chat message"]').value).toBe('');
  });

  it('cannot speak without characters', () => {
    panel(0);
    const field = elementOf<HTMLInputElement>('input[aria-label="Chat message"]');
    expect(field.disabled).toBe(true);
    expect(field.placeholder).toBe('Add a character to chat');
  });
});
