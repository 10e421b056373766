// @vitest-environment node
/**
 * The host's injected script as the page meets it: the events of one loop turn come in one call, and each
 * reaches its handlers as if it had come on its own.
 */
import { describe, expect, it } from 'vitest';
import { loadInjectedHost } from '../testing/injectedHostScript';

/** Lets every promise chain that is ready run. */
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('the injected host script', () => {
  it('hands the events of one delivery to their handlers in order, text or parsed as asked', async () => {
    const { host, deliverAll } = loadInjectedHost();
    const log: string[] = [];
    await host.listen('net-open', (payload) => log.push(`open ${JSON.stringify(payload)}`));
    await host.listen('net-data', (text) => log.push(`data ${String(text)}`), { text: true });
    await host.listen('net-data', (payload) => log.push(`data value ${JSON.stringify(payload)}`));
    await host.listen('net-close', (payload) => log.push(`close ${JSON.stringify(payload)}`));

    const handled = deliverAll(
      ['net-open', 'net-data', 'window-moved', 'net-data', 'net-close'],
      ['{"id":"a","reason":""}', '{"id":"a","bytes":[1]}', '{"x":1}', '{"id":"b","bytes":[2]}', '{"id":"a"}'],
    );

    // All of it runs within the one call, in emission order; an event nobody listens to is passed over.
    expect(log).toEqual([
      'open {"id":"a","reason":""}',
      'data {"id":"a","bytes":[1]}',
      'data value {"id":"a","bytes":[1]}',
      'data {"id":"b","bytes":[2]}',
      'data value {"id":"b","bytes":[2]}',
      'close {"id":"a"}',
    ]);
    // No handler is still at work, so there is nothing for the host to wait for.
    expect(handled).toBeUndefined();
  });

  it('settles a delivery only once every handler of every event in it has', async () => {
    const { host, deliverAll } = loadInjectedHost();
    const releases: (() => void)[] = [];
    await host.listen('net-data', () => new Promise<void>((release) => releases.push(release)), {
      text: true,
    });
    let settled = false;
    const handled = deliverAll(
      ['net-data', 'net-data'],
      ['{"id":"a","bytes":[1]}', '{"id":"a","bytes":[2]}'],
    );
    expect(handled).toBeDefined();
    void handled?.then(() => {
      settled = true;
    });
    expect(releases).toHaveLength(2);
    releases[1]();
    await settle();
    expect(settled).toBe(false);
    releases[0]();
    await settle();
    expect(settled).toBe(true);
  });

  it('never calls a handler again once an earlier event of the same delivery stopped it', async () => {
    const { host, deliverAll } = loadInjectedHost();
    const log: string[] = [];
    const stopData = await host.listen('net-data', (text) => log.push(`data ${String(text)}`), {
      text: true,
    });
    await host.listen('net-close', () => {
      log.push('close');
      void stopData();
    });
    deliverAll(['net-data', 'net-close', 'net-data'], ['1', '{"id":"a"}', '2']);
    expect(log).toEqual(['data 1', 'close']);
  });
});
