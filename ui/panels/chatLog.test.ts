// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  ChatLog,
  channelLine,
  chatCommandLine,
  chatTabs,
  plainChannelText,
  tabShows,
  type ChannelLine,
  type ChatEntry,
} from './chatLog';

const said = (channel: string, talker: string, text: string): ChannelLine => ({
  channel,
  line: `${talker}: ${text}`,
  text,
  talker,
  self: false,
});

describe('hearing channel talk from several characters', () => {
  // Each case: messages as [session, channel, talker, text, ms]; the texts kept.
  it.each<[string, [string, string, string, string, number][], string[]]>([
    [
      'the same gossip 200 ms apart is kept once',
      [
        ['a', 'gossip', 'Orin', 'hail', 0],
        ['b', 'gossip', 'Orin', 'hail', 200],
      ],
      ['a:Orin:hail'],
    ],
    [
      'the same gossip 2,000 ms apart is kept twice',
      [
        ['a', 'gossip', 'Orin', 'hail', 0],
        ['b', 'gossip', 'Orin', 'hail', 2000],
      ],
      ['a:Orin:hail', 'b:Orin:hail'],
    ],
    [
      'two players saying the same short thing at once are both kept',
      [
        ['a', 'gossip', 'Orin', 'gz', 0],
        ['a', 'gossip', 'Pell', 'gz', 300],
        ['b', 'gossip', 'Pell', 'gz', 350],
      ],
      ['a:Orin:gz', 'a:Pell:gz'],
    ],
    [
      'identical tells 100 ms apart are both kept',
      [
        ['a', 'tell', 'Orin', 'psst', 0],
        ['a', 'tell', 'Orin', 'psst', 100],
      ],
      ['a:Orin:psst', 'a:Orin:psst'],
    ],
    [
      'the same words on two channels are two messages',
      [
        ['a', 'gossip', 'Orin', 'hi', 0],
        ['b', 'say', 'Orin', 'hi', 10],
      ],
      ['a:Orin:hi', 'b:Orin:hi'],
    ],
    [
      'the window runs from the last kept copy',
      [
        ['a', 'gsay', 'Orin', 'go', 0],
        ['b', 'gsay', 'Orin', 'go', 1000],
        ['a', 'gsay', 'Orin', 'go', 1600],
      ],
      ['a:Orin:go', 'a:Orin:go'],
    ],
  ])('%s', (_case, messages, kept) => {
    const log = new ChatLog();
    for (const [session, channel, talker, text, at] of messages)
      log.hear(session, said(channel, talker, text), at);
    expect(log.entries.map((entry) => `${entry.sessionId}:${entry.line.talker}:${entry.line.text}`)).toEqual(
      kept,
    );
  });

  it('keeps the newest 500, numbering entries from 1', () => {
    const log = new ChatLog();
    for (let index = 1; index <= 501; index += 1) log.hear('a', said('gossip', 'Orin', `m${index}`), index);
    expect(log.entries).toHaveLength(500);
    expect(log.entries[0].line.text).toBe('m2');
    expect(log.entries.at(-1)?.key).toBe(501);
  });

  it('tells each listener about each added entry until it unsubscribes', () => {
    const log = new ChatLog();
    const heard: ChatEntry[] = [];
    const stop = log.onAdd((entry) => heard.push(entry));
    log.hear('a', said('say', 'Orin', 'one'), 0);
    stop();
    log.hear('a', said('say', 'Orin', 'two'), 0);
    expect(heard.map((entry) => entry.line.text)).toEqual(['one']);
  });

  it('hears an attached session until detached, dropping data it cannot show', () => {
    const log = new ChatLog();
    let deliver: (data: unknown) => void = () => undefined;
    const detach = log.attach({
      id: 's1',
      onChannel: (listener) => {
        deliver = listener;
        return () => (deliver = () => undefined);
      },
    });
    deliver({ channel: 'GOSSIP', line: "Orin gossips, 'hi'", text: 'hi', talker: 'Orin' });
    deliver({ channel: 'gossip' });
    deliver('noise');
    detach();
    deliver({ channel: 'say', line: 'late', text: 'late', talker: 'Orin' });
    expect(log.entries.map((entry) => [entry.sessionId, entry.line.channel, entry.line.text])).toEqual([
      ['s1', 'gossip', 'hi'],
    ]);
  });
});

describe('reading channel data', () => {
  it.each([
    [
      'a full message',
      { channel: 'tell', line: 'L', text: 'T', talker: 'Orin', self: true },
      { channel: 'tell', line: 'L', text: 'T', talker: 'Orin', self: true },
    ],
    [
      'without text or talker',
      { channel: 'Say', line: 'L' },
      { channel: 'say', line: 'L', text: 'L', talker: '', self: false },
    ],
    ['without a line', { channel: 'say', text: 'T' }, undefined],
    ['not a record', ['say'], undefined],
  ])('%s', (_case, data, expected) => expect(channelLine(data)).toEqual(expected));
});

describe('what a chat message sends', () => {
  const tab = (id: string) => chatTabs.find((candidate) => candidate.id === id) ?? chatTabs[0];
  it.each([
    ['group', 'tell Orin hi', 'tell Orin hi'],
    ['group', 'TELL Orin hi', 'TELL Orin hi'],
    ['group', 'ready', 'gsay ready'],
    ['all', 'hello', 'gossip hello'],
    ['tells', 'ok', 'reply ok'],
    ['room', 'gossip ok; drop all', 'gossip ok; drop all'],
    ['room', 'ok; drop all', 'say ok; drop all'],
    ['public', ' two\nlines ', 'gossip two lines'],
    ['wiz', '   ', undefined],
  ])('on %s, %j sends %j', (id, message, expected) =>
    expect(chatCommandLine(tab(id), message)).toBe(expected),
  );
});

describe('chat tabs', () => {
  it.each([
    ['all', 'wiz', true],
    ['tells', 'whisper', true],
    ['public', 'congrat', true],
    ['public', 'gsay', false],
    ['room', 'say', true],
  ])('%s shows %s: %s', (id, channel, shown) => {
    expect(tabShows(chatTabs.find((tab) => tab.id === id) ?? chatTabs[0], channel)).toBe(shown);
  });

  it('shows a channel line without its colour codes', () => {
    expect(plainChannelText('\x1b[1;33mOrin\x1b[0m gossips, \x1b[mhi')).toBe('Orin gossips, hi');
  });
});
