/**
 * When the Review Desk reads its page again, and which answers it still uses. Every read takes a new
 * request number; an answer is shown only while its number is the latest, the reviewer character is the
 * same and no editor has opened, so a slow answer can never replace a newer page or an editor's draft.
 */
import { errorText } from '../model/saveSteps';
import type { ReviewPage } from './reviewPage';
import { reviewRequest } from './reviewRequest';
import type { BuilderSession } from '../../session/builder/builderSession';

/** How often a visible desk reads its page again. */
export const REVIEW_POLL_MS = 15_000;

/** What the desk is showing now, read again when an answer arrives. */
export interface ReviewDeskNow {
  session: BuilderSession | null;
  editorOpen: boolean;
}

export interface ReviewPageSink {
  page(page: ReviewPage): void;
  error(message: string): void;
}

export class ReviewRefresher {
  private latest = 0;

  constructor(
    /** Read again when each answer arrives (a React ref in the desk). */
    private readonly now: { readonly current: ReviewDeskNow },
    private readonly sink: ReviewPageSink,
    private readonly ask: typeof reviewRequest = reviewRequest,
  ) {}

  /** Reads the page with `payload` ("Builder.Reviews.Get"); nothing is sent without a session or under an editor. */
  async refresh(payload: Readonly<Record<string, unknown>>): Promise<void> {
    const { session, editorOpen } = this.now.current;
    if (!session || editorOpen) return;
    this.latest += 1;
    const ticket = this.latest;
    const stillShown = (): boolean => {
      const current = this.now.current;
      return ticket === this.latest && current.session === session && !current.editorOpen;
    };
    try {
      const page = await this.ask(session, 'Get', payload);
      if (stillShown()) this.sink.page(page);
    } catch (error) {
      if (stillShown()) this.sink.error(errorText(error));
    }
  }

  /** Drops every answer still out, as when the reviewer character changes. */
  forget(): void {
    this.latest += 1;
  }
}

/** The page and window events the desk's polling listens to; tests hand in their own. */
export interface ReviewDeskSurroundings {
  isVisible(): boolean;
  onFocus(run: () => void): () => void;
  setInterval(run: () => void, ms: number): unknown;
  clearInterval(handle: unknown): void;
}

export const browserSurroundings = (): ReviewDeskSurroundings => ({
  isVisible: () => document.visibilityState === 'visible',
  onFocus(run) {
    window.addEventListener('focus', run);
    return () => window.removeEventListener('focus', run);
  },
  setInterval: (run, ms) => window.setInterval(run, ms),
  clearInterval: (handle) => window.clearInterval(handle as number),
});

/** Calls `refresh` every 15 s while the page is visible and whenever the window regains focus. */
export function pollReviewDesk(surroundings: ReviewDeskSurroundings, refresh: () => void): () => void {
  const timer = surroundings.setInterval(() => {
    if (surroundings.isVisible()) refresh();
  }, REVIEW_POLL_MS);
  const stopFocus = surroundings.onFocus(refresh);
  return () => {
    surroundings.clearInterval(timer);
    stopFocus();
  };
}
