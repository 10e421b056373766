/** What the desk hands its guided and browse views: the page, the selection and the actions. */
import type { ReactNode } from 'react';
import type { BossReview, ReviewBoss, ReviewKind, ReviewPage } from './reviewPage';
import { reviewKinds } from './reviewQueues';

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
}

export const editTarget = (review: BossReview, boss: ReviewBoss): ['mob' | 'obj', number] =>
  review.kind === 'item' ? ['obj', review.vnum] : ['mob', boss.vnum];

export const editLabel: Record<ReviewKind, string> = {
  fight: 'Edit fight',
  item: 'Edit item / Mythic rolls',
  drop: 'Edit drop setup',
};

export const kindLabel = (kind: ReviewKind) => reviewKinds.find((entry) => entry.key === kind)?.label ?? kind;
