/**
 * What the game's Review Desk answers with ("Builder.Reviews"): the reviewer, the bosses under review,
 * the detail of the asked boss or key, its activity and the item proposals.
 */

/** The two fixed reviewer accounts: the keys of every approval map. */
export type ReviewerName = 'Tavrin' | 'Oskel';

export type ReviewKind = 'fight' | 'item' | 'drop';

export interface ReviewWorkflow {
  owner: string;
  state: 'todo' | 'review' | 'blocked';
  ready?: { at: unknown };
}

export interface ReviewSummary {
  key: string;
  kind: ReviewKind;
  vnum: number;
  name: string;
  approved: Partial<Record<string, { at: unknown }>>;
  changed: boolean;
  archived: boolean;
  needsWork: string;
  recommendations: number;
  workflow?: ReviewWorkflow;
}

export interface ReviewBoss {
  vnum: number;
  name: string;
  zone: number | null;
  zoneName: string;
  bossSize: number | null;
  /** Notes waiting for the asking reviewer. */
  comments: number;
  keys: string[];
  reviews: ReviewSummary[];
}

export interface ReviewFinding {
  id: string;
  level: 'review' | 'reference';
  title: string;
  reason: string;
  current?: unknown;
  recommended?: unknown;
  source: string;
}

/** An item suggestion for a boss's gear; its fields are the game's. */
export type ItemProposal = Readonly<Record<string, unknown>>;

export interface BossReview extends ReviewSummary {
  /** The saved state being approved. */
  version: number;
  fingerprint: string;
  content: unknown;
  display: unknown;
  guidance?: {
    partySize: number;
    findings: ReviewFinding[];
    comparison: { field: string; current: unknown; recommended: unknown }[];
  };
  proposal?: ItemProposal;
  /** An item without an active Mythic source. */
  proposalOnly?: boolean;
}

export interface ReviewEvent {
  id: string | number;
  key: string;
  kind: string;
  actor: string;
  character: string;
  at: unknown;
  data: {
    text?: string;
    message?: string;
    version?: number;
    changes?: { field: string; before: unknown; after: unknown }[];
  };
  assignee?: string;
  resolved?: boolean;
}

export interface ReviewPage {
  reviewer: string;
  reviewers: string[];
  workflowEnabled: boolean;
  mobs: ReviewBoss[];
  detail: BossReview[];
  events: ReviewEvent[];
  /** Absent when the game has no item proposals. */
  proposals?: ItemProposal[];
  proposalLibrary?: { manualCount: number; error: string };
  archived: ReviewSummary[];
  catalog: unknown[];
  nextBefore?: unknown;
}

/**
 * An item suggestion opened from the Review Desk into an editor: the save asks the desk to check it first,
 * and refuses when the item's revision moved since it was proposed.
 */
export interface StagedProposal {
  key: string;
  proposalId: string;
  sourceFingerprint: string;
  objectRevision: number;
  draft?: unknown;
}
