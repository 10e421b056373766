import { spawn, type ChildProcess } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { TelnetTestClient } from './testing/telnet-client';

const root = fileURLToPath(new URL('..', import.meta.url));

interface Ports {
  telnetPort: number;
  enginePort: number;
  controlPort: number;
}

let child: ChildProcess;
let ports: Ports;
let banner = '';

/** Starts `sim/main.ts` as its own process, on free ports, and reads the ports from its ready line. */
beforeAll(async () => {
  child = spawn(
    process.execPath,
    [
      '--import',
      'tsx',
      'sim/main.ts',
      '--telnet-port',
      '0',
      '--engine-port',
      '0',
      '--control-port',
      '0',
      '--round-ms',
      '0',
      '--local-media',
    ],
    {
      cwd: root,
      stdio: ['ignore', 'pipe', 'pipe'],
    },
  );
  ports = await new Promise<Ports>((resolve, reject) => {
    child.stdout?.on('data', (chunk: Buffer) => {
      banner += chunk.toString();
      const ready = /^ready (.*)$/m.exec(banner);
      if (ready) resolve(JSON.parse(ready[1] ?? '{}') as Ports);
    });
    child.once('exit', (code) => reject(new Error(`The simulator ended early with code ${code}.`)));
  });
});

afterAll(async () => {
  const exited = new Promise((resolve) => child.once('exit', resolve));
  child.kill('SIGTERM');
  await exited;
});

async function control(
  path: string,
  body?: unknown,
): Promise<{ status: number; json: Record<string, unknown> }> {
  const response = await fetch(
    `http://127.0.0.1:${ports.controlPort}${path}`,
    body === undefined ? {} : { method: 'POST', body: JSON.stringify(body) },
  );
  return { status: response.status, json: (await response.json()) as Record<string, unknown> };
}

describe('the simulator as a process', () => {
  it('says where it listens and how to log in', () => {
    expect(banner).toContain(`telnet   127.0.0.1:${ports.telnetPort}`);
    expect(banner).toContain(`ws://127.0.0.1:${ports.enginePort}/api/v1/session`);
    expect(banner).toMatch(/Aldric +greatsword +Warrior 6/);
    expect(banner).toMatch(/Vorhal +worldforge +Magic User 40, builder/);
  });

  it('names its own audio folder in cues when asked to, and serves the files there', async () => {
    const folder = `http://127.0.0.1:${ports.enginePort}/assets/audio/varnholt-v1/`;
    expect(banner).toContain(`media    ${folder}`);
    const response = await fetch(`${folder}01-varnholt-square.mp3`);
    expect(response.status).toBe(200);
    expect(response.headers.get('content-type')).toBe('audio/wav');
    await response.arrayBuffer();
  });

  it('is driven through its control endpoint: clients, recordings, injections, rounds and misbehaviour', async () => {
    expect((await control('/')).json).toMatchObject({
      telnetPort: ports.telnetPort,
      characters: [
        'Aldric',
        'Mirelle',
        'Sefa',
        'Tamsin',
        'Vorhal',
        'Brannoc',
        'Kesh',
        'Oswin',
        'Fenna',
        'Ryo',
        'Morgrath',
        'Ilse',
        'Quill',
        'Tavrin',
        'Oskel',
      ],
    });
    const client = await TelnetTestClient.connect(ports.telnetPort);
    await client.waitForText('By what name do you wish to be known? ');
    client.sendLine('Tamsin');
    await client.waitForText('Password: ');
    const clients = (await control('/clients')).json as unknown as {
      id: string;
      kind: string;
      phase: string;
    }[];
    expect(clients).toEqual([
      { id: 'telnet-1', kind: 'telnet', open: true, phase: 'password', character: null },
    ]);

    const recording = (await control('/clients/telnet-1')).json;
    expect(recording['lines']).toEqual(['Tamsin']);
    expect(Buffer.from(String(recording['bytesBase64']), 'base64').toString('latin1')).toBe('Tamsin\r\n');

    expect(
      (await control('/clients/telnet-1/inject', { line: 'A voice from the control endpoint.' })).status,
    ).toBe(200);
    await client.waitForText('A voice from the control endpoint.\r\n');
    expect(
      (await control('/clients/telnet-1/inject', { bytesBase64: Buffer.from([255, 249]).toString('base64') }))
        .status,
    ).toBe(200);
    await client.waitFor(() => client.events().filter((e) => e.kind === 'prompt').length === 3);

    expect((await control('/advance', { rounds: 3 })).json).toEqual({ round: 3 });
    expect((await control('/advance', { rounds: 0 })).status).toBe(400);
    expect((await control('/clients/telnet-9')).status).toBe(404);
    expect((await control('/clients/telnet-1/misbehave', { mode: 'levitate' })).status).toBe(400);
    expect((await control('/clients/telnet-1/inject', { nothing: true })).json).toEqual({
      error: 'Inject one of text, line, prompt, gmcp (with data), bytesBase64 or frame.',
    });

    expect((await control('/clients/telnet-1/misbehave', { mode: 'drop' })).json).toEqual({
      mode: 'drop',
      sent: 0,
      pieces: 0,
    });
    await client.ended;
  });
});
