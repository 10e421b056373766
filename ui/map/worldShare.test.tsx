import 'fake-indexeddb/auto';
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { renderInPage, type Rendered } from '../testing/testRender';

const goodWorld = '{"rooms":[[1,"Hall",0,0,[],0,0,0,[],0,false]],"zones":[{"vnum":1,"name":"Z"}]}';
const served = vi.hoisted(() => ({ fails: 0, reads: 0, cacheable: false, world: '', built: 3 }));

vi.mock('./librarySource', async (original) => {
  const actual = await original<typeof import('./librarySource')>();
  const source = {
    private: false,
    get cacheable() {
      return served.cacheable;
    },
    fetch: (file: string) => {
      served.reads += file === 'world.json' ? 1 : 0;
      if (served.fails > 0 && file === 'meta.json') {
        served.fails -= 1;
        return Promise.reject(new Error('The game is away.'));
      }
      return Promise.resolve(
        file === 'meta.json' ? JSON.stringify({ built: served.built }) : served.world || goodWorld,
      );
    },
  };
  return { ...actual, publicLibrarySource: () => source, builderLibrarySource: () => source };
});

const { loadWorldCached, refreshWorld, setLayoutEditing, useWorld, watchWorldChanges } =
  await import('./worldLoad');
const { ScriptedSession } = await import('../testing/builderTesting');

let rendered: Rendered | undefined;
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

function MapName() {
  const { world, error } = useWorld();
  return <p>{world ? world.rooms.get(1)?.name : `none ${error}`}</p>;
}

const settled = () => act(() => new Promise((resolve) => setTimeout(resolve, 5)));

/** Waits, checking every few milliseconds, until `check` holds (2 s at most). */
async function eventually(check: () => boolean): Promise<void> {
  for (let waited = 0; !check() && waited < 2000; waited += 5) await settled();
  expect(check()).toBe(true);
}

describe('the shared world load', () => {
  it('shares a pending load and retries one that failed', async () => {
    served.fails = 1;
    const first = loadWorldCached(false);
    expect(loadWorldCached(false)).toBe(first);
    await expect(first).rejects.toThrow('The game is away.');
    const second = loadWorldCached(false);
    expect(second).not.toBe(first);
    await second;
    expect(loadWorldCached(false)).toBe(second);
    refreshWorld();
    expect(loadWorldCached(false)).not.toBe(second);
  });

  it('loads the views again on a change notice or a connect, held back while the layout is edited', async () => {
    rendered = renderInPage(<MapName />);
    const shown = () => rendered?.container.textContent === 'Hall';
    await eventually(shown);
    const reads = served.reads;
    const session = new ScriptedSession();
    session.update({ state: 'closed' });
    const stop = watchWorldChanges(session);
    setLayoutEditing(true);
    session.receive('WorldMap.Changed', {});
    await settled();
    expect(served.reads).toBe(reads);
    setLayoutEditing(false);
    await eventually(() => served.reads === reads + 1 && shown());
    session.update({ state: 'connected' });
    await eventually(() => served.reads === reads + 2 && shown());
    stop();
  });
});

describe('a view of a refused new export', () => {
  function MapStatus() {
    const { world, error } = useWorld();
    return <p>{`${world?.rooms.get(1)?.name ?? 'no map'} | ${error}`}</p>;
  }

  it('shows the stored map and says in its status that the new one was refused', async () => {
    served.cacheable = true;
    refreshWorld();
    rendered = renderInPage(<MapStatus />);
    await eventually(() => rendered?.container.textContent === 'Hall | ');
    served.built = 4;
    served.world = '{"rooms":[[2,"Cellar",0,0,[],0,0,0,[[4]],0,false]],"zones":[{"vnum":1,"name":"Z"}]}';
    refreshWorld();
    await eventually(() => rendered?.container.textContent?.includes('refused') === true);
    expect(rendered.container.textContent).toBe(
      "Hall | The game's newest map was refused, so the saved map is shown. " +
        'The export file world.json is malformed: room 2 has an invalid exit.',
    );
  });
});
