// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { ChatMirror } from './chatMirror';
import { readHubMessage, readPopoutMessage } from './windowMessage';

const partial = { runs: [], text: '' };
const data = { state: 'connected' };

describe('reading what arrives on the window channel', () => {
  it.each([
    [
      'a state',
      {
        t: 'state',
        state: {
          sessionIds: ['s1'],
          masterId: 's1',
          focusId: null,
          frames: {},
          auto: {},
          autopilotRules: ['s1'],
        },
      },
    ],
    [
      'a snapshot for one pop-out',
      { t: 'snap', id: 's1', data, lines: [], partial, gameApiUrl: null, worldMapEditor: false, to: 'ab' },
    ],
    ['a batch of lines', { t: 'lines', id: 's1', lines: [{ text: 'x', runs: [] }] }],
    ['a goodbye', { t: 'bye' }],
    ['a map answer with an error', { t: 'world-map-response', id: 's1', requestId: 'r', error: 'No.' }],
  ])('keeps %s from the main window', (_name, message) => {
    expect(readHubMessage(message)).toBe(message);
  });

  it.each([
    ['a pop-out message', { t: 'send', id: 's1', line: 'look', typed: true }],
    ['an unknown kind', { t: 'snapshot', id: 's1' }],
    ['a kind from the prototype', { t: 'toString' }],
    ['lines without an id', { t: 'lines', lines: [] }],
    ['lines that are not a list', { t: 'lines', id: 's1', lines: 'x' }],
    [
      'a state without ids',
      { t: 'state', state: { masterId: null, focusId: null, auto: {}, autopilotRules: [] } },
    ],
    [
      'a state without the autopilot rule windows',
      { t: 'state', state: { sessionIds: [], masterId: null, focusId: null, auto: {} } },
    ],
    [
      'a snapshot without its partial line',
      { t: 'snap', id: 's1', data, lines: [], gameApiUrl: null, worldMapEditor: false },
    ],
    ['text', 'bye'],
    ['null', null],
  ])('drops %s as a message from the main window', (_name, message) => {
    expect(readHubMessage(message)).toBeNull();
  });

  it.each([
    ['a hello', { t: 'hello', from: 'ab' }],
    ['a typed command', { t: 'send', id: 's1', line: 'look', typed: false }],
    ['exact lines', { t: 'send-lines', id: 's1', lines: ['a', 'b'] }],
    ['a closed notice', { t: 'closed', key: 'pane:s1' }],
    ['a guide link to a zone', { t: 'open-guide-link', view: 'map', zone: 30 }],
    ['a replacement without a name', { t: 'replace-character', id: 's1', offerSave: false }],
  ])('keeps %s from a pop-out', (_name, message) => {
    expect(readPopoutMessage(message)).toBe(message);
  });

  it.each([
    ['a hub message', { t: 'bye' }],
    ['a hello without its sender', { t: 'hello' }],
    ['a command that is not text', { t: 'send', id: 's1', line: 5, typed: true }],
    ['lines with a number', { t: 'send-lines', id: 's1', lines: ['a', 2] }],
    ['a guide link to an unknown view', { t: 'open-guide-link', view: 'shop' }],
    ['a walk without rooms', { t: 'map-walk', id: 's1', from: 'here', to: 3 }],
  ])('drops %s as a message from a pop-out', (_name, message) => {
    expect(readPopoutMessage(message)).toBeNull();
  });
});

describe("a pop-out's copy of the chat", () => {
  const entry = (key: number) => ({
    key,
    at: 1_000 + key,
    sessionId: 's1',
    line: { channel: 'gossip', line: `line ${key}`, text: `line ${key}`, talker: 'Mirelle', self: false },
  });

  it('keeps the newest 500 entries and tells its listeners of each change', () => {
    const chat = new ChatMirror();
    const log: string[] = [];
    chat.onAdd((added) => log.push(`add ${added.key}`));
    chat.onReset(() => log.push(`reset ${chat.entries.length}`));
    chat.set(Array.from({ length: 600 }, (_, n) => entry(n)));
    chat.push(entry(600));
    expect(chat.entries).toHaveLength(500);
    expect([chat.entries[0].key, chat.entries.at(-1)?.key]).toEqual([101, 600]);
    expect(log).toEqual(['reset 500', 'add 600']);
  });

  it.each([
    ['a number', 7],
    ['an entry without a line', { key: 1, at: 1, sessionId: 's1' }],
    ['an entry whose line has no channel', { ...entry(1), line: { line: 'hi' } }],
    ['an entry with a text key', { ...entry(1), key: '1' }],
  ])('drops %s', (_name, value) => {
    const chat = new ChatMirror();
    const added: unknown[] = [];
    chat.onAdd((kept) => added.push(kept));
    chat.set([value, entry(2)]);
    chat.push(value);
    expect(chat.entries.map((kept) => kept.key)).toEqual([2]);
    expect(added).toEqual([]);
  });
});
