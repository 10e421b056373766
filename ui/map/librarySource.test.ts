// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { ScriptedSession } from '../testing/builderTesting';
import { Listeners } from '../common/listeners';
import { engineApiUrl } from '../session/engineEndpoints';
import {
  followLibrarySource,
  librarySourceKey,
  subscribeLibrarySource,
  type SourceCandidates,
} from './librarySource';

const engine = () => Promise.resolve({});

describe('the library source of a window', () => {
  it('follows the focused character, else the master, and tells listeners only of a new key', () => {
    const builder = new ScriptedSession('b', 'direct', engine);
    builder.gameApiUrl = engineApiUrl();
    const player = new ScriptedSession('p', 'direct', engine);
    player.update({ status: { name: 'Aldric', level: 6, builder: false } });
    const telnetBuilder = new ScriptedSession('t', 'telnet');
    const candidates: { current: SourceCandidates } = {
      current: { sessions: [player, builder, telnetBuilder], focusId: 'b', masterId: 'p' },
    };
    const windows = new Listeners<[]>();
    const keys: string[] = [];
    const offKeys = subscribeLibrarySource(() => keys.push(librarySourceKey()));
    const stop = followLibrarySource(
      () => candidates.current,
      (changed) => windows.add(changed),
    );
    expect(librarySourceKey()).toBe('builder:b:1');
    candidates.current = { ...candidates.current, focusId: 't' };
    windows.emit();
    expect(librarySourceKey()).toBe('public');
    candidates.current = { ...candidates.current, focusId: null };
    windows.emit();
    expect(librarySourceKey()).toBe('public');
    player.gameApiUrl = 'ws://127.0.0.1:9/api/v1/session';
    player.update({});
    expect(librarySourceKey()).toBe('public:ws://127.0.0.1:9/api/v1/session');
    candidates.current = { ...candidates.current, focusId: 'b' };
    windows.emit();
    builder.update({ epoch: 2 });
    builder.update({ state: 'closed' });
    expect(keys).toEqual([
      'builder:b:1',
      'public',
      'public:ws://127.0.0.1:9/api/v1/session',
      'builder:b:1',
      'builder:b:2',
      'public',
    ]);
    stop();
    offKeys();
  });
});
