/** The open entry as the game will print it, its labels and dividers picked out. */
import { helpGamePreview, previewHighlight } from './helpPreview';
import type { HelpDraft } from '../../session/builder/helpRequests';

export function HelpPreview({ draft }: { readonly draft: HelpDraft }) {
  const lines = helpGamePreview(draft).split('\n');
  return (
    <section className="help-card" aria-labelledby="help-preview">
      <h4 id="help-preview">P) In-game ANSI preview · 76-column divider</h4>
      {/* The block scrolls sideways for lines past the width, so it takes the keyboard's focus too. */}
      <pre className="help-preview" role="region" aria-label="In-game help preview" tabIndex={0}>
        {lines.map((line, at) => {
          const { highlight, rest } = previewHighlight(line);
          return (
            <span key={at}>
              {highlight !== '' && <b className="help-preview__label">{highlight}</b>}
              {rest}
              {'\n'}
            </span>
          );
        })}
      </pre>
    </section>
  );
}
