import { Component, type ErrorInfo, type ReactNode } from "react";

interface Props {
  /** Names the guarded piece in the log. */
  context: string;
  children: ReactNode;
}

/** Draws nothing in place of children that fail to render, and leaves the rest of the page alive. */
export class RenderErrorBoundary extends Component<Props, { failed: boolean }> {
  override state = { failed: false };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  override componentDidCatch(error: Error, info: ErrorInfo) {
    console.error(`Error rendering ${this.props.context}:`, error, info.componentStack);
  }

  override render() {
    return this.state.failed ? null : this.props.children;
  }
}
