import { afterEach, describe, expect, it, vi } from 'vitest';
import endpoints from '../../app-context/endpoints.json';
import { engineApiUrl } from './engineEndpoints';

const live = `wss://${endpoints.liveGameHost}/api/v1/session`;
const development = `wss://${endpoints.developmentGameHost}/api/v1/session`;

describe('engineApiUrl', () => {
  it.each([
    ['direct', live],
    ['', live],
    ['telnet', live],
    ['staging', live],
    [undefined, live],
    ['development', development],
  ])('opens target %j on %s', (target, url) => {
    expect(engineApiUrl(target)).toBe(url);
  });
});

describe('a build pointed at a local engine', () => {
  afterEach(() => {
    vi.unstubAllEnvs();
    vi.resetModules();
  });

  async function loadWith(url: string) {
    vi.stubEnv('VITE_ENGINE_URL', url);
    vi.resetModules();
    return import('./engineEndpoints');
  }

  it.each([
    'ws://127.0.0.1:4401/api/v1/session',
    'ws://localhost:4401/api/v1/session',
    'ws://127.0.0.1:1/api/v1/session',
    'ws://localhost:65535/api/v1/session',
  ])('sends both targets to the local engine at %s', async (url) => {
    const loaded = await loadWith(url);
    expect([loaded.engineApiUrl('direct'), loaded.engineApiUrl('development')]).toEqual([url, url]);
  });

  it.each([
    'ws://127.0.0.1:0/api/v1/session',
    'ws://127.0.0.1:65536/api/v1/session',
    'ws://127.0.0.1:123456/api/v1/session',
    'wss://127.0.0.1:4401/api/v1/session',
    'ws://127.0.0.1:4401/api/v1/sessions',
    'ws://127.0.0.1:4401/api/v1/session/',
    'ws://127.0.0.1/api/v1/session',
    'ws://127.0.0.2:4401/api/v1/session',
    'ws://[::1]:4401/api/v1/session',
    'ws://localhost.example:4401/api/v1/session',
    'ws://user@127.0.0.1:4401/api/v1/session',
    'wss://elsewhere.example/api/v1/session',
  ])('ignores %s, which is not a local engine', async (url) => {
    const loaded = await loadWith(url);
    expect([loaded.engineApiUrl('direct'), loaded.engineApiUrl('development')]).toEqual([live, development]);
  });
});
