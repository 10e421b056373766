import { useEffect, useState } from 'react';
import type { BuilderClient } from '../../session/builder/builderClient';
import { previewPrototype } from '../lifecycle/prototypeReads';
import type { PrototypeKind, PrototypeRecord } from '../model/prototypeRecord';

type RecordOf<Kind extends PrototypeKind> = Extract<PrototypeRecord, { kind: Kind }>;

interface Answer {
  readonly client: BuilderClient;
  readonly kind: PrototypeKind;
  readonly vnum: number;
  readonly record: PrototypeRecord | null;
}

/**
 * The saved record of another prototype a form names, such as an exit's destination or a door's key: undefined
 * while it is being read (or when no number is given), null when it could not be read. An answer for a number
 * the form no longer names is dropped.
 */
export function usePreview<Kind extends PrototypeKind>(
  client: BuilderClient,
  kind: Kind,
  vnum: number | undefined,
): RecordOf<Kind> | null | undefined {
  const [answer, setAnswer] = useState<Answer | null>(null);
  useEffect(() => {
    if (vnum === undefined) return undefined;
    let current = true;
    const settle = (record: PrototypeRecord | null) => {
      if (current) setAnswer({ client, kind, vnum, record: record?.kind === kind ? record : null });
    };
    previewPrototype(client, kind, vnum).then(settle, () => settle(null));
    return () => {
      current = false;
    };
  }, [client, kind, vnum]);
  const answered =
    answer !== null && answer.client === client && answer.kind === kind && answer.vnum === vnum;
  return answered ? (answer.record as RecordOf<Kind> | null) : undefined;
}
