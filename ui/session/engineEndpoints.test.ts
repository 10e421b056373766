import { afterEach, describe, expect, it, vi } from 'vitest';
import endpoints from '../../app-context/endpoints.json';
import { engineApiUrl } from './engineEndpoints';

const live = `wss://${endpoints.liveGameHost}/api/v1/session`;
const development = `wss://${endpoints.developmentGameHost}/api/v1/session`;

async function loadWith(url: string) {
  vi.stubEnv('VITE_ENGINE_URL', url);
  vi.resetModules();
  return import('./engineEndpoints');
}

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

describe('a build that takes the engine address from the page shell', () => {
  afterEach(() => {
    document.head.querySelector('meta[name="varnholt-engine"]')?.remove();
    vi.unstubAllEnvs();
    vi.resetModules();
  });

  function serveWith(content: string): void {
    const meta = document.createElement('meta');
    meta.name = 'varnholt-engine';
    meta.content = content;
    document.head.append(meta);
  }

  it.each([
    ['served', 'ws://127.0.0.1:38211/api/v1/session', 'ws://127.0.0.1:38211/api/v1/session'],
    ['served', 'wss://elsewhere.example/api/v1/session', live],
    ['served', 'ws://127.0.0.2:4401/api/v1/session', live],
    // A build not made to read the shell (every shipped one) ignores what a page shell names.
    ['', 'ws://127.0.0.1:38211/api/v1/session', live],
    [
      'ws://127.0.0.1:4401/api/v1/session',
      'ws://127.0.0.1:38211/api/v1/session',
      'ws://127.0.0.1:4401/api/v1/session',
    ],
  ])('built with %j and served naming %s, plays on %s', async (built, served, expected) => {
    serveWith(served);
    const loaded = await loadWith(built);
    expect(loaded.engineApiUrl('direct')).toBe(expected);
  });

  it('keeps the live game when the shell names no engine', async () => {
    const loaded = await loadWith('served');
    expect([loaded.engineApiUrl('direct'), loaded.engineApiUrl('development')]).toEqual([live, development]);
  });
});
