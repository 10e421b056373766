/** What the desk hands its guided and browse views: the page, the selection and the actions. */
import type { ReactNode } from 'react';
import type { BossReview, ReviewBoss, ReviewKind, ReviewPage } from './reviewPage';
import { reviewKinds } from './reviewQueues';
import type { OpeningSize } from './editors/reviewEditorRules';

export interface ViewProps {
  readonly page: ReviewPage;
  readonly me: string;
  readonly bosses: readonly ReviewBoss[];
  readonly boss: ReviewBoss | null;
  readonly detail: BossReview | null;
  readonly busy: boolean;
  readonly onBoss: (vnum: number) => void;
  readonly onKey: (key: string) => void;
  readonly onAct: (op: 'Ready' | 'Approve') => void;
  readonly onEdit: (kind: 'mob' | 'obj', vnum: number) => void;
  readonly filters: ReactNode;
  readonly notes: ReactNode;
  /** The shown review at a glance: the fight's summary, the gear review or the drop overview. */
  readonly glance: ReactNode;
  /** The inline editor while one is open on the shown review, else null. */
  readonly editor: ReactNode;
  /** Opens the inline editor on the shown review. */
  readonly onOpenEditor: (opening?: OpeningSize) => void;
  /** The shown review's edit button: the inline editor. */
  readonly editHere: () => void;
  /** The folds below the shown review. */
  readonly folds: ReactNode;
}

export const editLabel: Record<ReviewKind, string> = {
  fight: 'Edit fight',
  item: 'Edit item / Mythic rolls',
  drop: 'Edit drop setup',
};

export const kindLabel = (kind: ReviewKind) => reviewKinds.find((entry) => entry.key === kind)?.label ?? kind;
