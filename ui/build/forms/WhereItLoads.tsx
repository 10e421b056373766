/**
 * The object form's panel of where an item comes into the world: the zone commands that load it, the bosses
 * whose death rolls it and the shops that sell it. It is read once per item; an answer that arrives after
 * the form moved to another item is dropped.
 */
import { useEffect, useId, useState } from 'react';
import type { BuilderClient } from '../../session/builder/builderClient';
import { errorText } from '../model/saveSteps';
import { objectLoads } from '../../session/builder/prototypeRequests';
import {
  mythicSourceLine,
  objectLoadRows,
  objectResetButton,
  objectResetLine,
  shopLine,
  type ObjectLoads,
} from './loadTexts';

export interface WhereItLoadsProps {
  readonly client: BuilderClient;
  readonly vnum: number;
  /** Opens Zone commands at a line; without it the lines are shown without their buttons. */
  readonly onOpenZoneCommand?: (zone: number, line: number) => void;
}

type Reading = { vnum: number } & ({ loads: ObjectLoads } | { error: string });

export function WhereItLoads({ client, vnum, onOpenZoneCommand }: WhereItLoadsProps) {
  const headingId = useId();
  const [reading, setReading] = useState<Reading | null>(null);
  useEffect(() => {
    let current = true;
    objectLoads(client, vnum).then(
      (answer) => current && setReading({ vnum, loads: objectLoadRows(answer) }),
      (error: unknown) => current && setReading({ vnum, error: errorText(error) }),
    );
    return () => {
      current = false;
    };
  }, [client, vnum]);
  const shown = reading?.vnum === vnum ? reading : null;

  return (
    <section className="form-section object-loads" aria-labelledby={headingId}>
      <h3 id={headingId}>Where it loads</h3>
      {shown === null && <p role="status">Looking up zone commands…</p>}
      {shown !== null && 'error' in shown && <p role="alert">Could not list where it loads: {shown.error}</p>}
      {shown !== null && 'loads' in shown && (
        <LoadList loads={shown.loads} onOpenZoneCommand={onOpenZoneCommand} />
      )}
    </section>
  );
}

function LoadList({
  loads,
  onOpenZoneCommand,
}: {
  readonly loads: ObjectLoads;
  readonly onOpenZoneCommand?: (zone: number, line: number) => void;
}) {
  return (
    <>
      {loads.resets.length === 0 ? (
        <p>No zone command loads this item.</p>
      ) : (
        <ul className="object-loads__list">
          {loads.resets.map((reset, index) => {
            const button = objectResetButton(reset);
            return (
              <li key={index}>
                {onOpenZoneCommand ? (
                  <button
                    type="button"
                    disabled={button.disabled}
                    title={button.tip}
                    onClick={() => onOpenZoneCommand(reset.zone, reset.line)}
                  >
                    {button.text}
                  </button>
                ) : (
                  <span className="object-loads__line">{button.text}</span>
                )}{' '}
                {objectResetLine(reset)}
              </li>
            );
          })}
        </ul>
      )}
      {loads.mythics.length > 0 && (
        <>
          <h4>Mythic drop sources</h4>
          <ul className="object-loads__list">
            {loads.mythics.map((source, index) => (
              <li key={index}>{mythicSourceLine(source)}</li>
            ))}
          </ul>
        </>
      )}
      {loads.shops.length > 0 && (
        <ul className="object-loads__list">
          {loads.shops.map((shop, index) => (
            <li key={index}>{shopLine(shop)}</li>
          ))}
        </ul>
      )}
    </>
  );
}
