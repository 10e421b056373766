/**
 * A simulator world for the builder's save tests: the client's builder modules loaded against it, and a
 * logged-in builder with its client, the game's catalogues, a checked read and the Build window's save.
 */
import { playing, startSessionWorld } from './sessionHarness';
import type { SimOptions } from '../../../sim/sim';
import type { PrototypeKind, PrototypeRecord, StagedCopy } from '../../../ui/build/model/prototypeRecord';

export async function startBuilderWorld(options: SimOptions = {}) {
  const world = await startSessionWorld(options);
  const builder = await import('../../../ui/session/builder/builderClient');
  const protos = await import('../../../ui/session/builder/prototypeRequests');
  const data = await import('../../../ui/build/model/prototypeData');
  const windowSave = await import('../../../ui/build/model/windowSave');

  async function builderOf(target: 'telnet' | 'direct', name = 'Vorhal', password = 'worldforge') {
    const { session, client: simClient } = await playing(world, target, name, password);
    const client = new builder.BuilderClient(session);
    const { meta } = await protos.zones(client);
    const read = async (kind: PrototypeKind, vnum: number) =>
      data.parsePrototypeRecord(await protos.get(client, kind, vnum));
    /** The Build window's save of `draft` over `saved`, with a staged copy when one is given. */
    const save = (saved: PrototypeRecord, draft: PrototypeRecord, staged: StagedCopy | null = null) =>
      windowSave.saveWindowDraft({
        client,
        saved,
        draft,
        staged,
        proposal: null,
        meta,
        directApi: session.directApi,
      });
    return { session, client, meta, read, save, simClient };
  }

  return { world, protos, builderOf };
}
