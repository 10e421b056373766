/** The inspection dialog: header, stack choice, the card or why there is none, and the footer. */
import { forwardRef, type CSSProperties, type FocusEvent, type MouseEvent } from 'react';
import type { InspectionRef } from '../../session/gameLine';
import { AbilityCardView } from './AbilityCardView';
import type { InspectionCard } from './inspectionCard';
import { ItemCardView } from './ItemCardView';

export interface InspectionPopupProps {
  readonly target: InspectionRef;
  readonly x: number;
  readonly y: number;
  readonly pinned: boolean;
  readonly index: number;
  readonly card?: InspectionCard;
  readonly error?: string;
  readonly onClose: () => void;
  readonly onInstance: (index: number) => void;
  readonly openItem?: (vnum: number) => void;
  readonly onPointerEnter: (event: MouseEvent) => void;
  readonly onPointerLeave: (event: MouseEvent) => void;
  readonly onFocus: (event: FocusEvent) => void;
  readonly onBlur: (event: FocusEvent) => void;
}

export const InspectionPopup = forwardRef<HTMLDivElement, InspectionPopupProps>(
  function InspectionPopup(props, ref) {
    const { target, card, error, pinned, index } = props;
    const loading = card === undefined && error === undefined;
    const instances = 'ids' in target ? target.ids.length : 1;
    const vnum = card?.kind === 'item' ? card.item.vnum : undefined;
    const style: CSSProperties = { left: props.x, top: props.y };
    return (
      <div
        ref={ref}
        role="dialog"
        aria-label="Inspection"
        className={pinned ? 'inspection-popup pinned' : 'inspection-popup'}
        style={style}
        tabIndex={-1}
        onMouseEnter={props.onPointerEnter}
        onMouseLeave={props.onPointerLeave}
        onFocus={props.onFocus}
        onBlur={props.onBlur}
      >
        <header className="inspection-header">
          <span>{pinned ? 'Pinned inspection' : 'Inspection · click item to pin'}</span>
          {vnum !== undefined && props.openItem && (
            <button
              type="button"
              aria-label="Open this item in Build"
              title="Open this item in Build"
              onClick={() => props.openItem?.(vnum)}
            >
              {`Build #${vnum}`}
            </button>
          )}
          <button
            type="button"
            aria-label="Close inspection"
            title="Close inspection"
            onClick={props.onClose}
          >
            ×
          </button>
        </header>
        {instances > 1 && (
          <label className="inspection-choice">
            Stack instance
            <select
              value={index}
              disabled={loading}
              onChange={(event) => props.onInstance(Number(event.target.value))}
            >
              {Array.from({ length: instances }, (_, k) => (
                <option key={k} value={k}>{`Instance ${k + 1} of ${instances}`}</option>
              ))}
            </select>
          </label>
        )}
        <div className="inspection-body">
          {loading && <p>Asking the game…</p>}
          {error !== undefined && (
            <p role="alert" className="inspection-error">
              {error}
            </p>
          )}
          {card?.kind === 'item' && (
            <ItemCardView card={card} {...(target.source === 'equipment' && { wornSlot: target.slot })} />
          )}
          {card?.kind === 'ability' && <AbilityCardView card={card} />}
        </div>
        <footer className="inspection-footer">Read only · Escape closes</footer>
      </div>
    );
  },
);
