// The Review Desk in both its views, over a game page with a fight ready for Tavrin and a note for him.
import { useState, type ComponentType } from 'react';
import { ReviewDesk } from '../../../../ui/build/review/ReviewDesk';
import { reviewSession } from '../../../../ui/testing/reviewTesting';

const ignore = () => undefined;

function Desk({ view }: { view: 'guided' | 'browse' }) {
  const [sessions] = useState(() => [reviewSession()]);
  return (
    <ReviewDesk
      sessions={sessions}
      names={new Map([['s1', 'Tavrin']])}
      onClose={ignore}
      onEdit={ignore}
      initialView={view}
    />
  );
}

export const reviewPieces: Record<string, ComponentType> = {
  'Review Desk guided view': () => <Desk view="guided" />,
  'Review Desk browse view': () => <Desk view="browse" />,
};
