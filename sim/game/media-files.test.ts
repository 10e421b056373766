import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startSim, type Sim } from '../sim';
import { EngineTestClient } from '../testing/engine-client';
import { last } from '../testing/play';

let sim: Sim;
beforeAll(async () => {
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0, localMedia: true });
});
afterAll(async () => {
  await sim.stop();
});

describe('the media the simulator serves itself', () => {
  it('names its own audio folder in the cues', async () => {
    const client = await EngineTestClient.connect(sim.engineUrl);
    await client.request('Client.Options', { media: true });
    await client.login('Aldric', 'greatsword');
    await client.waitFor(() => last(client, 'Client.Media.Play') !== undefined, 'waiting for the score');
    expect(sim.mediaBaseUrl).toMatch(/^http:\/\/127\.0\.0\.1:\d+\/assets\/audio\/varnholt-v1\/$/);
    expect(last(client, 'Client.Media.Play')).toMatchObject({
      url: sim.mediaBaseUrl,
      name: '01-varnholt-square.mp3',
    });
    client.close();
  });

  it.each([
    ['a track', '01-varnholt-square.mp3', 3],
    ['an alert', 'lowhp.wav', 0.3],
  ])('serves %s as a short WAV tone any page may load', async (_, name, seconds) => {
    const response = await fetch(`${sim.mediaBaseUrl}${name}`);
    expect(response.status).toBe(200);
    expect(response.headers.get('content-type')).toBe('audio/wav');
    expect(response.headers.get('access-control-allow-origin')).toBe('*');
    const bytes = Buffer.from(await response.arrayBuffer());
    expect(bytes.toString('ascii', 0, 4)).toBe('RIFF');
    expect(bytes.toString('ascii', 8, 12)).toBe('WAVE');
    // 8,000 samples a second, two bytes each, after the 44-byte header.
    expect(bytes.length).toBe(44 + Math.round(seconds * 8000) * 2);
    expect(sim.mediaServed.at(-1)).toBe(name);
  });

  it.each(['26-extra.mp3', 'boom.wav', '../../../package.json'])('has nothing named %s', async (name) => {
    const response = await fetch(`${sim.mediaBaseUrl}${name}`);
    expect(response.status).toBe(404);
    await response.text();
  });
});
