/**
 * Whether a session can show item and ability cards, and the attributes that make an element an anchor
 * for one.
 */
import type { InspectionRef } from '../../session/gameLine';
import { statusName, type SessionData } from '../../session/sessionData';

/** What availability needs of a session or its mirror. */
export interface InspectableSession {
  /** True on the engine interface, false on telnet. */
  readonly directApi: boolean;
  readonly data: SessionData;
}

/** The engine interface, connected, logged in, and the engine reports inspection as implemented. */
export function inspectionAvailable(session: InspectableSession): boolean {
  const { data } = session;
  return (
    session.directApi &&
    data.state === 'connected' &&
    statusName(data) !== undefined &&
    data.engineFeatures?.['inspection']?.status === 'implemented'
  );
}

/** The attributes of an inspection anchor, for spreading on a React element. */
export interface InspectionAnchorProps {
  readonly 'data-inspection'?: string;
  readonly tabIndex?: number;
  readonly 'aria-haspopup'?: 'dialog';
  readonly className?: string;
}

/** Anchor attributes for `ref`; none where inspection is not available. */
export function inspectionAnchor(ref: InspectionRef, available: boolean): InspectionAnchorProps {
  if (!available) return {};
  return {
    'data-inspection': JSON.stringify(ref),
    tabIndex: 0,
    'aria-haspopup': 'dialog',
    className: 'inspection-anchor',
  };
}
