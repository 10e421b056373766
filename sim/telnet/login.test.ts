import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { startSim, type Sim } from '../sim';
import { TelnetTestClient, type TelnetEvent } from '../testing/telnet-client';

const NAME_QUESTION = 'By what name do you wish to be known? ';

let sim: Sim;
beforeEach(async () => {
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
});
afterEach(async () => {
  await sim.stop();
});

/** The login's milestones in the order they arrived: echo changes, prompt marks and key sentences. */
function sequence(events: TelnetEvent[]): string[] {
  return events.flatMap((e) => {
    if (e.kind === 'negotiation' && e.option === 1) return [`${e.command} ECHO`];
    if (e.kind === 'text' && e.text.includes('Password: ')) return ['Password: '];
    if (e.kind === 'text' && e.text.includes('Wrong password.')) return ['Wrong password.'];
    if (e.kind === 'text' && e.text.includes('Welcome to Varnholt')) return ['Welcome'];
    if (e.kind === 'prompt') return [e.mark];
    return [];
  });
}

describe('telnet login', () => {
  it('asks the name, turns echo off for the password, gives it back, and sends the first status', async () => {
    const client = await TelnetTestClient.connect(sim.telnetPort, { negotiate: true });
    await client.waitForText(NAME_QUESTION);
    client.sendLine('aldric');
    await client.waitForText('Password: ');
    client.sendLine('greatsword');
    await client.waitForGmcp('Char.Status');
    expect(sequence(client.events())).toEqual([
      'GA',
      'WILL ECHO',
      'Password: ',
      'EOR',
      'WONT ECHO',
      'Welcome',
      'EOR',
    ]);
    expect(client.gmcp('Char.Status')[0]?.data).toMatchObject({
      name: 'Aldric',
      class: 'Warrior',
      level: 6,
      account: 'Harth',
      builder: false,
    });
    expect(client.gmcp('Char.Vitals')[0]?.data).toMatchObject({ hp: 92, maxhp: 92 });
    expect(client.gmcp('Room.Info')[0]?.data).toMatchObject({
      num: 3001,
      name: 'Varnholt Town Square',
      exits: { n: 3002, e: 3004, s: 3008, w: 3006 },
    });
    const id = sim.clients()[0]?.id ?? '';
    // The client gives echo back with DONT ECHO after the game's WONT ECHO.
    await sim.until(() => sim.recorded(id).negotiations.some((n) => n.command === 'DONT' && n.option === 1));
    const recording = sim.recorded(id);
    expect(recording.lines).toEqual(['aldric', 'greatsword']);
    expect(recording.negotiations).toContainEqual({ command: 'DO', option: 1 });
    expect(recording.negotiations).toContainEqual({ command: 'DONT', option: 1 });
    client.close();
  });

  it('logs in a plain client that answers no negotiation at all, without GMCP', async () => {
    const client = await TelnetTestClient.connect(sim.telnetPort);
    await client.waitForText(NAME_QUESTION);
    client.sendLine('Sefa');
    await client.waitForText('Password: ');
    client.sendLine('fireball');
    await client.waitForText('Welcome to Varnholt');
    await client.waitForText('mv > ');
    expect(sequence(client.events())).toEqual([
      'GA',
      'WILL ECHO',
      'Password: ',
      'GA',
      'WONT ECHO',
      'Welcome',
      'GA',
    ]);
    expect(client.events().some((e) => e.kind === 'gmcp')).toBe(false);
    // Without GMCP the text carries colours but none of the game's own codes.
    expect(client.text()).not.toContain('\x1b]');
    client.close();
  });

  it('refuses a wrong password, asks again with echo off, and hangs up after the third', async () => {
    const client = await TelnetTestClient.connect(sim.telnetPort, { negotiate: true });
    await client.waitForText(NAME_QUESTION);
    client.sendLine('Mirelle');
    for (const attempt of [1, 2, 3]) {
      await client.waitForText('Password: ', attempt);
      client.sendLine('moonlight');
    }
    await client.ended;
    expect(sequence(client.events())).toEqual([
      'GA',
      ...['WILL ECHO', 'Password: ', 'EOR', 'WONT ECHO', 'Wrong password.'],
      ...['WILL ECHO', 'Password: ', 'EOR', 'WONT ECHO', 'Wrong password.'],
      ...['WILL ECHO', 'Password: ', 'EOR', 'WONT ECHO', 'Wrong password.'],
    ]);
    expect(client.text()).toContain('Too many wrong passwords; goodbye.');
  });

  it.each([
    ['a name with a digit', 'Ald1ric', 'Names are 2 to 20 letters'],
    ['a name nobody has', 'Nobody', 'There is no character named Nobody in this local game.'],
  ])('answers %s and asks again', async (_, name, answer) => {
    const client = await TelnetTestClient.connect(sim.telnetPort);
    await client.waitForText(NAME_QUESTION);
    client.sendLine(name);
    await client.waitForText(NAME_QUESTION, 2);
    expect(client.text()).toContain(answer);
    expect(client.text()).not.toContain('Password: ');
    client.close();
  });

  it('lets the same character log in again elsewhere, closing the old connection', async () => {
    const first = await TelnetTestClient.connect(sim.telnetPort, { negotiate: true });
    await first.waitForText(NAME_QUESTION);
    first.sendLine('Tamsin');
    await first.waitForText('Password: ');
    first.sendLine('lockpick');
    await first.waitForGmcp('Char.Status');
    const second = await TelnetTestClient.connect(sim.telnetPort, { negotiate: true });
    await second.waitForText(NAME_QUESTION);
    second.sendLine('Tamsin');
    await second.waitForText('Password: ');
    second.sendLine('lockpick');
    await first.ended;
    await second.waitForText('Reconnecting.');
    expect(first.text()).toContain('Someone else has logged in as you.');
    second.sendLine('who');
    await second.waitForText('1 player online.');
    second.close();
  });
});

describe('GMCP framing', () => {
  it("reads the client's GMCP, undoing doubled 255s, and keeps broken JSON apart", async () => {
    const client = await TelnetTestClient.connect(sim.telnetPort);
    await client.waitForText(NAME_QUESTION);
    client.send([255, 253, 201]);
    client.sendGmcp('Core.Hello', { client: 'Varnholt ÿ', version: '0.2.62' });
    client.send([255, 250, 201, ...Buffer.from('Client.Options {"line_tags": tru'), 255, 240]);
    client.sendGmcp('Core.Supports.Set', ['Char 1']);
    const id = sim.clients()[0]?.id ?? '';
    await sim.until(() => sim.recorded(id).gmcp.length === 3);
    expect(sim.recorded(id).gmcp).toEqual([
      { package: 'Core.Hello', data: { client: 'Varnholt ÿ', version: '0.2.62' } },
      { package: 'Client.Options', malformed: true },
      { package: 'Core.Supports.Set', data: ['Char 1'] },
    ]);
    client.close();
  });

  it("frames the game's GMCP as IAC SB 201 <package> <json> IAC SE, the package alone when there is no data", async () => {
    const client = await TelnetTestClient.connect(sim.telnetPort);
    await client.waitForText(NAME_QUESTION);
    client.send([255, 253, 201, 13, 10]);
    await client.waitForText(NAME_QUESTION, 2);
    const id = sim.clients()[0]?.id ?? '';
    const start = client.receivedBytes;
    sim.inject(id, { gmcp: 'Room.Info', data: { num: 3001, name: 'Grüße' } });
    sim.inject(id, { gmcp: 'Core.Ping' });
    const first = [...Buffer.from('Room.Info {"num":3001,"name":"Grüße"}')];
    const expected = [
      255,
      250,
      201,
      ...first,
      255,
      240,
      255,
      250,
      201,
      ...Buffer.from('Core.Ping'),
      255,
      240,
    ];
    await client.waitForBytes(start + expected.length);
    expect([...client.bytes().subarray(start)]).toEqual(expected);
    client.close();
  });
});

describe('requests over GMCP', () => {
  async function loggedIn(name: string, password: string): Promise<TelnetTestClient> {
    const client = await TelnetTestClient.connect(sim.telnetPort, { negotiate: true });
    await client.waitForText(NAME_QUESTION);
    client.sendLine(name);
    await client.waitForText('Password: ');
    client.sendLine(password);
    await client.waitForGmcp('Char.Status');
    return client;
  }

  it('answers with packages that carry the request id, and refuses as <family>.Error', async () => {
    const vorhal = await loggedIn('Vorhal', 'worldforge');
    vorhal.sendGmcp('Builder.Codex.Pass', { request_id: 7 });
    await vorhal.waitForGmcp('Builder.Codex.Pass');
    expect(vorhal.gmcp('Builder.Codex.Pass')[0]?.data).toEqual({
      request_id: 7,
      pass: expect.stringMatching(/^[0-9a-f]{32}$/),
      seconds: 600,
    });
    const aldric = await loggedIn('Aldric', 'greatsword');
    aldric.sendGmcp('Weather.Report', { sky: 'grey' });
    aldric.sendGmcp('Builder.Codex.File', { request_id: 8, name: 'world.json', offset: 0 });
    await aldric.waitForGmcp('Builder.Error');
    expect(aldric.events().filter((e) => e.kind === 'gmcp' && e.package.endsWith('.Error'))).toEqual([
      {
        kind: 'gmcp',
        package: 'Builder.Error',
        payload: expect.any(String),
        data: {
          request_id: 8,
          method: 'Builder.Codex.File',
          message: 'Only a logged-in builder may read the builder export.',
        },
      },
    ]);
    vorhal.close();
    aldric.close();
  });
});
