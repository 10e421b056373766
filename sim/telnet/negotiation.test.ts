import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { startSim, type Sim } from '../sim';
import { TelnetTestClient } from '../testing/telnet-client';

const IAC = 255;
const NAME_QUESTION = 'By what name do you wish to be known? ';
const OPENING = [IAC, 251, 201, IAC, 253, 31, IAC, 253, 24, IAC, 251, 25];

let sim: Sim;
beforeEach(async () => {
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
});
afterEach(async () => {
  await sim.stop();
});

/** Connects and waits until the name question, marked with GA, has arrived. */
async function connected(): Promise<TelnetTestClient> {
  const client = await TelnetTestClient.connect(sim.telnetPort);
  await client.waitFor(() => {
    const bytes = client.bytes();
    return bytes[bytes.length - 2] === IAC && bytes[bytes.length - 1] === 249;
  }, 'waiting for the name question');
  return client;
}

/**
 * Sends negotiation bytes followed by an empty line. The game answers the empty line with a
 * sentence, so every byte before that sentence is its answer to the negotiation.
 */
async function answerTo(client: TelnetTestClient, sent: number[]): Promise<number[]> {
  const start = client.receivedBytes;
  client.send([...sent, 13, 10]);
  await client.waitForText('Names are 2 to 20 letters');
  const reply = [...client.bytes().subarray(start)];
  const sentence = [...Buffer.from('Names are')];
  const at = reply.findIndex((_, i) => sentence.every((b, j) => reply[i + j] === b));
  return reply.slice(0, at);
}

describe('telnet negotiation', () => {
  it('opens with WILL GMCP, DO NAWS, DO TTYPE and WILL EOR, then greets and asks the name with GA', async () => {
    const client = await connected();
    const bytes = [...client.bytes()];
    expect(bytes.slice(0, OPENING.length)).toEqual(OPENING);
    expect(client.text()).toContain(NAME_QUESTION);
    expect(bytes.slice(-2 - NAME_QUESTION.length)).toEqual([...Buffer.from(NAME_QUESTION), IAC, 249]);
    client.close();
  });

  it.each<[string, number[], number[]]>([
    ['DO GMCP accepts the offer and needs no answer', [IAC, 253, 201], []],
    ['DONT GMCP refuses the offer and needs no answer', [IAC, 254, 201], []],
    ['DO GMCP twice gets no answer either time', [IAC, 253, 201, IAC, 253, 201], []],
    [
      'DONT GMCP after accepting it is acknowledged with WONT',
      [IAC, 253, 201, IAC, 254, 201],
      [IAC, 252, 201],
    ],
    ['WILL NAWS agrees and needs no answer', [IAC, 251, 31], []],
    ['WONT NAWS refuses and needs no answer', [IAC, 252, 31], []],
    ['WONT NAWS after agreeing is acknowledged with DONT', [IAC, 251, 31, IAC, 252, 31], [IAC, 254, 31]],
    [
      'WILL TTYPE agrees, and the game asks for the terminal type',
      [IAC, 251, 24],
      [IAC, 250, 24, 1, IAC, 240],
    ],
    ['DO EOR agrees and needs no answer', [IAC, 253, 25], []],
    ['DO ECHO unasked is refused', [IAC, 253, 1], [IAC, 252, 1]],
    ['WILL of an option the game does not know is refused', [IAC, 251, 3], [IAC, 254, 3]],
    ['DO of an option the game does not know is refused', [IAC, 253, 3], [IAC, 252, 3]],
    ['DONT and WONT of options never offered need no answer', [IAC, 254, 3, IAC, 252, 3], []],
  ])('%s', async (_, sent, expected) => {
    const client = await connected();
    expect(await answerTo(client, sent)).toEqual(expected);
    client.close();
  });

  it('marks prompts with GA until the client agrees to EOR, and with EOR after', async () => {
    const client = await connected();
    client.send([IAC, 253, 25, 13, 10]);
    await client.waitForText(NAME_QUESTION, 2);
    const bytes = [...client.bytes()];
    expect(bytes.slice(-2)).toEqual([IAC, 239]);
    expect(bytes.filter((b, i) => b === IAC && bytes[i + 1] === 249)).toHaveLength(1);
    client.close();
  });

  it('reads the window size (255 doubled inside it) and the terminal type', async () => {
    const client = await connected();
    client.send([IAC, 251, 31, IAC, 250, 31, 0, IAC, IAC, 0, 40, IAC, 240]);
    client.send([IAC, 251, 24]);
    await client.waitFor(() => client.bytes().includes(250), 'waiting for TTYPE SEND');
    client.send([IAC, 250, 24, 0, ...Buffer.from('XTERM-256COLOR'), IAC, 240]);
    const id = sim.clients()[0]?.id ?? '';
    await sim.until(() => sim.recorded(id).terminalType !== undefined);
    const recording = sim.recorded(id);
    expect(recording.windowSize).toEqual({ width: 255, height: 40 });
    expect(recording.terminalType).toBe('XTERM-256COLOR');
    expect(recording.negotiations).toEqual([
      { command: 'WILL', option: 31 },
      { command: 'WILL', option: 24 },
    ]);
    client.close();
  });
});
