/**
 * A builder session whose game answers from fixture records, for pieces and tests that read other prototypes
 * and a zone's reset list while they are shown: previews and reads from `records`, reset lists from
 * `zoneResets`. Anything else goes unanswered, as a game that does not know the request.
 */
import type { JsonValue } from '../session/gmcpMessage';
import type { PrototypeRecord } from '../build/model/prototypeRecord';
import type { ResetRow } from '../build/forms/resetPlacement';
import { ScriptedSession } from './builderTesting';

export class FixtureBuilderGame extends ScriptedSession {
  constructor(
    private readonly records: readonly PrototypeRecord[],
    private readonly zoneResets: Readonly<Record<number, readonly ResetRow[]>> = {},
  ) {
    super();
  }

  override gmcp(pkg: string, data?: JsonValue): void {
    super.gmcp(pkg, data);
    const params = (data ?? {}) as Record<string, unknown>;
    queueMicrotask(() => this.answerFor(pkg, params));
  }

  private answerFor(pkg: string, params: Record<string, unknown>): void {
    const { request_id, kind, vnum, zone } = params;
    if (pkg === 'Builder.Preview' || pkg === 'Builder.Get') {
      const found = this.records.find((record) => record.kind === kind && record.vnum === vnum);
      if (found) this.receive('Builder.Data', { request_id, ...structuredClone(found) });
      else
        this.receive('Builder.Result', {
          request_id,
          ok: false,
          message: `Prototype #${String(vnum)} does not exist.`,
        });
    } else if (pkg === 'Builder.Resets' && typeof zone === 'number') {
      const rows = this.zoneResets[zone];
      if (rows)
        this.receive('Builder.Resets', { request_id, head: { name: `Zone ${zone}` }, rows, more: false });
      else
        this.receive('Builder.Result', { request_id, ok: false, message: 'You cannot build in that zone.' });
    }
  }
}
