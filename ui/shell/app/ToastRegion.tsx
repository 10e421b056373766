import type { Toasts } from './toasts';
import { memo } from 'react';
import { useStore } from '../../components/useStore';

/** The main window's notices, read politely by screen readers, one element per notice. */
export const ToastRegion = memo(function ToastRegion({ toasts }: { readonly toasts: Toasts }) {
  const shown = useStore(toasts, (source) => source.toasts);
  return (
    <div className="toasts" role="status" aria-live="polite">
      {shown.map((toast) => (
        <div key={toast.id} className="toast">
          {toast.text}
        </div>
      ))}
    </div>
  );
});
