import { useEffect, useId, useState } from 'react';
import type { BuilderClient } from '../../session/builder/builderClient';
import { get } from '../../session/builder/prototypeRequests';
import { scriptHostOf, type TriggerAttachment, type TriggerRecord } from './triggerRecord';

export interface ScriptAttachmentsProps {
  readonly client: BuilderClient;
  readonly record: TriggerRecord;
  readonly attachments: readonly TriggerAttachment[];
  readonly target: string;
  readonly order: string;
  readonly busy: boolean;
  readonly onTarget: (text: string) => void;
  readonly onOrder: (text: string) => void;
  readonly onAttach: () => void;
  /** Sends a new order for a target the script is on. */
  readonly onSaveOrder: (target: number, order: string) => void;
  readonly onDetach: (target: number) => void;
  readonly onOpenTarget: (host: number, target: number) => void;
}

const digits = (text: string) => text.replace(/\D/g, '');

/** The names of the attachment targets: a room's name or a prototype's short description, asked once per list. */
function useTargetNames(client: BuilderClient, attachments: readonly TriggerAttachment[]) {
  const [names, setNames] = useState<{
    list: readonly TriggerAttachment[];
    names: ReadonlyMap<number, string>;
  }>({
    list: attachments,
    names: new Map(),
  });
  useEffect(() => {
    let shown = true;
    void Promise.all(
      attachments.map(async ({ host, target }) => {
        const kind = scriptHostOf(host).kind;
        try {
          const record = await get(client, kind, target);
          return [target, String((kind === 'room' ? record.name : record.short) ?? '')] as const;
        } catch {
          return [target, ''] as const;
        }
      }),
    ).then((found) => shown && setNames({ list: attachments, names: new Map(found) }));
    return () => {
      shown = false;
    };
  }, [client, attachments]);
  return names.list === attachments ? names.names : new Map<number, string>();
}

/** "Attach to a <host> in your zones" and the list of targets the script is on, each with its order. */
export function ScriptAttachments(props: ScriptAttachmentsProps) {
  const { record, attachments, busy } = props;
  const headingId = useId();
  const host = scriptHostOf(record.host);
  const names = useTargetNames(props.client, attachments);
  const [orders, setOrders] = useState<ReadonlyMap<number, string>>(new Map());
  const unsaved = record.draft_revision <= 0;
  return (
    <section className="form-section scripts-attach" aria-labelledby={headingId}>
      <h3 id={headingId}>Attach to a {host.label.toLowerCase()} in your zones</h3>
      <div className="scripts-row">
        <input
          aria-label={`${host.label} number`}
          inputMode="numeric"
          placeholder={`${host.label} #`}
          value={props.target}
          disabled={busy}
          onChange={(e) => props.onTarget(digits(e.target.value))}
        />
        <input
          aria-label="Order"
          inputMode="numeric"
          placeholder="Order"
          value={props.order}
          disabled={busy}
          onChange={(e) => props.onOrder(e.target.value)}
        />
        <button type="button" disabled={busy || unsaved || props.target === ''} onClick={props.onAttach}>
          Attach
        </button>
      </div>
      <p className="form-hint">Lower order runs first. Saving a draft does not attach or enable it.</p>
      <ul className="scripts-list">
        {attachments.map((attachment) => {
          const label = `${scriptHostOf(attachment.host).label} #${attachment.target}`;
          const order = orders.get(attachment.target) ?? String(attachment.order);
          return (
            <li key={`${attachment.host}:${attachment.target}`} className="scripts-row">
              <span>
                {label} {names.get(attachment.target) ?? ''}
              </span>
              <button
                type="button"
                disabled={busy}
                onClick={() => props.onOpenTarget(attachment.host, attachment.target)}
              >
                Open {label}
              </button>
              <input
                aria-label={`Order for ${label}`}
                inputMode="numeric"
                value={order}
                disabled={busy}
                onChange={(e) => setOrders(new Map(orders).set(attachment.target, e.target.value))}
              />
              <button
                type="button"
                disabled={busy || order === String(attachment.order)}
                onClick={() => props.onSaveOrder(attachment.target, order)}
              >
                Save order
              </button>
              <button type="button" disabled={busy} onClick={() => props.onDetach(attachment.target)}>
                Detach
              </button>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
